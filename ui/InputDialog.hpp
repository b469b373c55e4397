// The real modal dialog behind AskInput.
#pragma once

#include <optional>
#include <string>

#include "ui/InputAnswer.hpp"

// Centred on the screen by its frame, modal to every window of the program: the prompt above a
// text field (digits only, at most `digits` of them) that has the keyboard with its text
// selected, a check box, OK (the default, also Enter) and Cancel (also Escape and the close box).
std::optional<TInputAnswer> RunInputDialog(const std::string& prompt, const std::string& checkBox,
                                           const TInputAnswer& initial, int digits);
