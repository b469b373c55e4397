#include "DecimalSeparator.hpp"

namespace {
char separatorInForce = '.';
}

char SeparatorFromSetting(std::string_view setting) {
    return setting.size() == 1 ? setting[0] : '.';
}

char DecimalSeparator() { return separatorInForce; }
void SetDecimalSeparator(char separator) { separatorInForce = separator; }
