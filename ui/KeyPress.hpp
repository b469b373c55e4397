// The key press event of the fields and grids: one character, before the control handles it.
#pragma once

#include <functional>

// Enter 13, Backspace 8, Tab 9, Escape 27, Ctrl+C/V/X 3/22/24, typed characters as themselves.
// A handler sets Key to 0 to discard it.
using TKeyPressEvent = std::function<void(char32_t& Key)>;
