// The one decimal separator in force for the whole program.
#pragma once

#include <string_view>

// The separator the user's setting (UTF-8) gives: the setting itself when it is one character
// of one byte, otherwise, and when there is no setting, the full stop.
char SeparatorFromSetting(std::string_view setting);

char DecimalSeparator();
void SetDecimalSeparator(char separator);
