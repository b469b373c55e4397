#include <locale.h>
#include <cmath>
#include <cstdlib>

#include "platform/Convert.hpp"
#include "platform/QuietFloatEnvironment.hpp"
#include "platform/RealText.hpp"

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
