#include "platform/DecimalSeparator.hpp"

namespace {
char separatorInForce = '.';
}

char SeparatorFromSetting(std::string_view setting) {
    // A lone byte from 0x80 up is not a whole UTF-8 character.
    const bool oneByteCharacter =
        setting.size() == 1 && static_cast<unsigned char>(setting[0]) < 0x80;
    return oneByteCharacter ? setting[0] : '.';
}

char DecimalSeparator() {
    return separatorInForce;
}
void SetDecimalSeparator(char separator) {
    separatorInForce = separator;
}
