#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Convert.hpp"
#include "platform/DecimalSignificand.hpp"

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
