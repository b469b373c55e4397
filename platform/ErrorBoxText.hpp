// The text of an error that ended a command, as the user reads it.
#pragma once

#include <string>

// A full stop follows a last character coded above it (a letter, a digit), not one coded at
// or below it (a full stop, '!', a closing quote, a blank). Bytes compare unsigned, so a
// Cyrillic last letter counts as above.
std::string ErrorBoxText(std::string text);
