/*
 * Formats the rate twice: at 20 decimals to find where it first departs from 1, then at the number
 * of decimals this calls for, so the result is rounded from the value itself.
 */
#include "platform/RateText.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/QuietFloatEnvironment.hpp"

namespace {

constexpr int LeastDecimals = 5;
constexpr int MostDecimals = 20;  // past the 64-bit significand of a rate near 1

std::string Fixed(long double value, int decimals) {
    char digits[96];
    const QuietFloatEnvironment quiet;
    const char* end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals)
            .ptr;
    return std::string(digits, end - digits);
}

}  // namespace

std::string RateText(long double rate, char separator) {
    int decimals = LeastDecimals;
    const std::string exact = Fixed(rate, MostDecimals);
    const std::string_view whole(exact.data(), exact.find('.'));
    const char repeated = whole == "0" ? '9' : whole == "1" ? '0' : '\0';
    if (repeated != '\0') {
        const std::size_t first = exact.find_first_not_of(repeated, whole.size() + 1);
        // For 0.99999973 the first digit other than 9 is at index 8, and 8 - 1 gives seven
        // decimals: 0.9999997. Exactly 1 has no such digit and keeps five.
        if (first != std::string::npos) decimals = std::max(decimals, int(first - whole.size()));
    }
    std::string text = Fixed(rate, decimals);
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}
