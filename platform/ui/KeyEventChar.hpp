// The character a key press stands for, as the key press events deliver it.
#pragma once

class QKeyEvent;

// Enter 13, Backspace 8, Tab 9, Escape 27, Ctrl+letter its control code (Ctrl+C 3, Ctrl+V 22,
// Ctrl+X 24), a typed character itself; 0 for a key that types nothing (arrows, Delete, F1).
char32_t KeyEventChar(const QKeyEvent& event);
