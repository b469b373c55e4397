// The key press event of the fields and grids: one character, before the control handles it.
#pragma once

#include <functional>

// The characters of the editing keys. Ctrl+C/V/X give 3/22/24, typed characters themselves.
constexpr char32_t KeyBackspace = 8;
constexpr char32_t KeyTab = 9;
constexpr char32_t KeyEnter = 13;
constexpr char32_t KeyEscape = 27;

// A handler sets Key to 0 to discard it.
using TKeyPressEvent = std::function<void(char32_t& Key)>;
