#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/Convert.hpp"
#include "platform/QuietFloatEnvironment.hpp"

namespace {

// 21 significant digits tell every pair of 80-bit values apart.
constexpr int MostDigits = 21;
// The solution grid's range for the plain form: from 1E-5 up to 1E9.
constexpr int LowestPlainExponent = -4;
constexpr int HighestPlainExponent = 9;

// magnitude ≈ 0.digits × 10^exponent, correctly rounded to `count` digits, trailing zeros cut.
struct Digits {
    std::string digits;
    int exponent;
};

Digits RoundedTo(long double magnitude, int count) {
    char text[48];
    const char* end;
    {
        QuietFloatEnvironment quiet;
        end =
            std::to_chars(text, std::end(text), magnitude, std::chars_format::scientific, count - 1)
                .ptr;
    }
    const char* e = static_cast<const char*>(std::memchr(text, 'e', end - text));
    Digits result;
    result.digits = text[0];
    if (count > 1) result.digits.append(text + 2, static_cast<std::size_t>(e - text - 2));
    result.digits.erase(result.digits.find_last_not_of('0') + 1);
    const char* exponentText = e + 1;
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, end, result.exponent);
    result.exponent += 1;
    return result;
}

std::string Written(const Digits& d, bool negative, char separator) {
    std::string text = negative ? "-" : "";
    if (d.exponent < LowestPlainExponent || d.exponent > HighestPlainExponent) {
        text += d.digits[0];
        if (d.digits.size() > 1) text += separator + d.digits.substr(1);
        return text + 'E' + std::to_string(d.exponent - 1);
    }
    if (d.exponent <= 0) return text + '0' + separator + std::string(-d.exponent, '0') + d.digits;
    const auto whole = static_cast<std::size_t>(d.exponent);
    if (d.digits.size() <= whole)
        return text + d.digits + std::string(whole - d.digits.size(), '0');
    return text + d.digits.substr(0, whole) + separator + d.digits.substr(whole);
}

// Rounded up next to the largest value, a text can lie beyond the range and read as nothing.
bool ReadsBack(const std::string& text, long double value, char separator) {
    try {
        const long double back = TextToReal(text, separator);
        return back == value && std::signbit(back) == std::signbit(value);
    } catch (const ConvertError&) {
        return false;
    }
}

}  // namespace

// More digits never read back worse than fewer, so the shortest count can be searched for.
std::string RealToShortestText(long double value, char separator) {
    if (!std::isfinite(value)) return RealToFixedText(value, separator);
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    const long double magnitude = std::fabs(value);
    int low = 1, high = MostDigits;
    std::string best = Written(RoundedTo(magnitude, high), value < 0, separator);
    while (low < high) {
        const int middle = (low + high) / 2;
        std::string text = Written(RoundedTo(magnitude, middle), value < 0, separator);
        if (ReadsBack(text, value, separator)) {
            best = std::move(text);
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return best;
}
