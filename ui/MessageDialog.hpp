// The real modal dialog behind the message dialog, the error box and the question.
#pragma once

#include <string>

enum class TDialogIcon { None, Error };

// Centred on the screen by its frame and kept inside it, modal to every window of the program;
// OK, Enter, Space, Escape and the close box dismiss it. The text is wrapped at half the screen's
// width, inside a word where a line has no blank.
void RunMessageDialog(const std::string& text, TDialogIcon icon);

// As the message dialog, with the question icon and Yes (the default) and No in place of OK;
// Escape and the close box answer No. True for Yes.
bool RunQuestionDialog(const std::string& text);
