// The real modal dialog behind AskYesNo.
#pragma once

#include <string>

// Modal to every window of the program, the program title as caption, the question icon, Yes
// (the default) and No; Escape and the close box answer No. True for Yes.
bool RunQuestionDialog(const std::string& text);
