#include "platform/Convert.hpp"

#include <locale.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/DecimalSignificand.hpp"
#include "platform/QuietFloatEnvironment.hpp"
#include "platform/RealText.hpp"

// Whole numbers: decimal, or hexadecimal after $, x, X, 0x or 0X.

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<unsigned> HexDigitValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::size_t HexPrefixLength(std::string_view text) {
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) return 1;
    if (text.starts_with("0x") || text.starts_with("0X")) return 2;
    return 0;
}

// Any number of leading zeros, but no more than 32 significant bits; the bits are the value's
// two's-complement pattern, so $FFFFFFFF is -1.
std::optional<std::int32_t> HexValue(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const auto digit = HexDigitValue(c);
        if (!digit) return std::nullopt;
        value = value * 16 + *digit;
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> DecimalValue(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    const std::int64_t limit = negative ? 2147483648 : 2147483647;
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

std::int32_t TextToInt(std::string_view text) {
    std::string_view number = text.substr(std::min(text.find_first_not_of(' '), text.size()));
    const std::size_t prefix = HexPrefixLength(number);
    const auto value = prefix > 0 ? HexValue(number.substr(prefix)) : DecimalValue(number);
    if (!value) throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
    return *value;
}

std::string IntToText(std::int32_t value) {
    return std::to_string(value);
}

// Reading a real: the grammar (RealText.hpp), then the nearest 80-bit value.

namespace {

// 0.d × 10^4933 already exceeds the largest 80-bit value (about 1.19 × 10^4932); below
// 0.d × 10^-4950 a value is under half the smallest denormal (about 1.82 × 10^-4951) and
// rounds to zero. Deciding these from the exponent keeps the library's input small.
constexpr std::int64_t LargestDecimalExponent = 4933;
constexpr std::int64_t SmallestDecimalExponent = -4950;

// glibc's strtold rounds correctly for any number of digits, denormals included; the "C"
// locale object keeps it off the process's locale (glibc hands out its static C locale here,
// so this cannot fail).
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

// Nothing when the value is beyond the 80-bit range.
std::optional<long double> NearestExtended(const DecimalNumber& number) {
    const long double zero = number.negative ? -0.0L : 0.0L;
    if (number.digits.empty() || number.exponent < SmallestDecimalExponent) return zero;
    if (number.exponent > LargestDecimalExponent) return std::nullopt;
    const std::string text =
        (number.negative ? "-0." : "0.") + number.digits + "e" + std::to_string(number.exponent);
    long double value;
    {
        QuietFloatEnvironment quiet;
        value = strtold_l(text.c_str(), nullptr, CLocale());
    }
    if (std::isinf(value)) return std::nullopt;
    return value;
}

}  // namespace

long double TextToReal(std::string_view text, char separator) {
    const auto number = ReadRealText(text, separator);
    const auto value = number ? NearestExtended(*number) : std::nullopt;
    if (!value)
        throw ConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return *value;
}

// Writing a real as the solution grid shows it.

namespace {

constexpr int ShownDecimals = 5;
constexpr int ShownDigits = 9;

// The first `count` of the 18 digits, rounded half away from zero on the digit after them; an
// empty result means the value rounds to zero. A carry out of the first digit gives "1" and
// moves the exponent up.
std::string RoundedDigits(const DecimalSignificand& significand, int count, int& exponent) {
    if (count < 0) return {};
    std::string digits(significand.digits.begin(), significand.digits.begin() + count);
    if (significand.digits[count] < '5') return digits;
    auto position = digits.rbegin();
    for (; position != digits.rend() && *position == '9'; ++position) *position = '0';
    if (position != digits.rend()) {
        ++*position;
        return digits;
    }
    ++exponent;
    return "1";
}

std::string FixedForm(const std::string& digits, int exponent, char separator) {
    const auto wholeCount = static_cast<std::size_t>(std::max(exponent, 0));
    std::string whole = digits.substr(0, std::min(wholeCount, digits.size()));
    whole.resize(std::max<std::size_t>(wholeCount, 1), '0');
    std::string decimals(static_cast<std::size_t>(std::max(-exponent, 0)), '0');
    decimals += digits.substr(std::min(wholeCount, digits.size()));
    decimals.resize(ShownDecimals, '0');
    return whole + separator + decimals;
}

std::string ExponentForm(const std::string& digits, int exponent, char separator) {
    std::string text(1, digits[0]);
    const std::string further = digits.substr(1, digits.find_last_not_of('0'));
    if (!further.empty()) text += separator + further;
    return text + 'E' + std::to_string(exponent - 1);
}

}  // namespace

std::string RealToFixedText(long double value, char separator) {
    if (!std::isfinite(value)) {  // never stored by the program; written as the library does
        char text[8];
        return {text, std::to_chars(text, std::end(text), value).ptr};
    }
    const std::string zero = std::string("0") + separator + std::string(ShownDecimals, '0');
    if (value == 0) return zero;
    const DecimalSignificand significand = SignificandOf(std::fabs(value));
    int exponent = significand.exponent;
    const std::string digits =
        RoundedDigits(significand, std::min(exponent + ShownDecimals, ShownDigits), exponent);
    if (digits.empty()) return zero;
    const std::string sign = value < 0 ? "-" : "";
    if (exponent <= ShownDigits) return sign + FixedForm(digits, exponent, separator);
    return sign + ExponentForm(digits, exponent, separator);
}

// Writing a real with every digit it holds.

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
