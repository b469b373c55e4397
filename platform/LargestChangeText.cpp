/*
 * Writes a real in scientific form with three decimals and the given separator.
 */
#include "platform/LargestChangeText.hpp"

#include <algorithm>
#include <charconv>

std::string LargestChangeText(long double change, char separator) {
    char digits[32];
    const char* end =
        std::to_chars(digits, digits + sizeof digits, change, std::chars_format::scientific, 3).ptr;
    std::string text(digits, end - digits);
    // The texts inf and nan hold neither a point nor an e and stay unchanged.
    std::replace(text.begin(), text.end(), '.', separator);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}
