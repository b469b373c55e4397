// The real modal dialog behind AskLines.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Centred on the screen by its frame, modal to every window of the program: the prompt above a
// labelled text field for each line, the first with the keyboard, OK (the default, also Enter)
// and Cancel (also Escape and the close box).
std::optional<std::vector<std::string>> RunLinesDialog(const std::string& prompt,
                                                       const std::vector<std::string>& labels,
                                                       const std::vector<std::string>& initial);
