// The real modal dialog behind the message dialog and the error box.
#pragma once

#include <string>

enum class TDialogIcon { None, Error };

// Centred on the screen, modal to every window of the program; OK, Enter, Space, Escape and the
// close box dismiss it. The text is wrapped at half the screen's width.
void RunMessageDialog(const std::string& text, TDialogIcon icon);
