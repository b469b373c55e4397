// Numbers in a file travel between regional settings: the number format has no thousands
// separator, so a lone ',' or '.' in a number can only be its decimal separator.
#pragma once

#include <string>

#include "system/SystemTexts.hpp"

// The text with the user's separator when it is a number under the other one only; any other
// text as it stands, byte for byte.
std::string WithDecimalSeparator(std::string text, char separator);

// Every cell's text and the precision's.
void UseDecimalSeparator(TSystemTexts& texts, char separator);
