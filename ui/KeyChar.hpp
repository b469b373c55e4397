// The character a key press types, as the key press event hands it to a handler.
#pragma once

class QKeyEvent;

// KeyEnter, KeyBackspace, KeyTab (Tab and Backtab), KeyEscape, Ctrl+A..Z 1..26, a typed
// character as itself; 0 for keys that type nothing (arrows, function keys, modifiers alone) and
// for every key held with Alt or Meta, which are menu and accelerator keys. AltGr is not Alt: a
// character typed with it is a typed character.
char32_t KeyChar(const QKeyEvent& event);

// A key that types no character but whose text a line edit would insert all the same (Alt, Meta
// or Ctrl with a printable key), or any key held with Alt or Meta. Fields and cell editors leave
// it alone, so that text reaches them only through the key press event.
bool IsCommandKey(const QKeyEvent& event);

// Tab and Shift+Tab move between cells or controls rather than type; Shift+Tab moves back.
bool IsTabKey(const QKeyEvent& event);
bool IsBacktabKey(const QKeyEvent& event);

// The keys that open a context menu from the keyboard: the menu key, and Shift+F10, which X
// leaves to the program.
bool IsContextMenuKey(const QKeyEvent& event);
