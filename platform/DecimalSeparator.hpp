// The one decimal separator in force for the whole program.
#pragma once

#include <string_view>

// The separator the user's setting gives: the setting itself when it is one single-byte
// character, otherwise the full stop.
char SeparatorFromSetting(std::string_view setting);

char DecimalSeparator();
void SetDecimalSeparator(char separator);
