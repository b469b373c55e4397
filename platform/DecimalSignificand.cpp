/*
 * Splits a real into 18 decimal digits and an exponent by cutting up the library's scientific
 * text.
 */
#include "platform/DecimalSignificand.hpp"

#include <algorithm>
#include <charconv>

#include "platform/QuietFloatEnvironment.hpp"

DecimalSignificand SignificandOf(long double magnitude) {
    // d.ddddddddddddddddde±xxxx; std::to_chars never looks at the locale.
    char text[32];
    const char* end;
    {
        QuietFloatEnvironment quiet;
        end = std::to_chars(text, std::end(text), magnitude, std::chars_format::scientific, 17).ptr;
    }
    DecimalSignificand significand;
    significand.digits[0] = text[0];
    // Index 1 holds the point and index 19 the 'e'.
    std::copy(text + 2, text + 19, significand.digits.begin() + 1);
    const char* exponentText = text + 20;
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, end, significand.exponent);
    // The point moves before the first digit: 1.5e+00 becomes 0.15 × 10^1.
    significand.exponent += 1;
    return significand;
}
