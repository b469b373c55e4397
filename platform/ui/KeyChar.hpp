// The character a key press types, as the key press event hands it to a handler.
#pragma once

class QKeyEvent;

// Enter 13, Backspace 8, Tab and Backtab 9, Escape 27, Ctrl+A..Z 1..26, a typed character as
// itself; 0 for keys that type nothing (arrows, function keys, modifiers alone).
char32_t KeyChar(const QKeyEvent& event);

// Tab and Shift+Tab move between cells or controls rather than type; Shift+Tab moves back.
bool IsTabKey(const QKeyEvent& event);
bool IsBacktabKey(const QKeyEvent& event);
