/*
 * Expands binary values into exact decimals with integer arithmetic alone. Natural holds the
 * growing integer; the binary DecimalOf multiplies the significand by powers of 2 or 5 in it,
 * prints it, and passes the digits to the textual DecimalOf, which strips zeros and places the
 * point. Compare relies on that stripped form. BinaryOf and ValueOf convert between a long double
 * and its significand and exponent.
 */
#include "tests/platform/ExactDecimal.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A limb then prints as nine decimal digits, and a limb times a 32-bit factor plus the carry still
// fits in 64 bits.
constexpr std::uint32_t LimbBase = 1'000'000'000;
constexpr std::int64_t SmallestUnitExponent = -16445;

// A natural number in base 10^9, least significant limb first.
class Natural {
  public:
    explicit Natural(UInt128 value) {
        // The body runs at least once so that zero gets a limb too; Digits reads the last limb
        // without checking for one.
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % LimbBase));
            value /= LimbBase;
        } while (value != 0);
    }

    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % LimbBase);
            carry = product / LimbBase;
        }
        // The last carry can exceed 10^9, since factors go up to 32 bits, so it may take more than
        // one new limb.
        for (; carry != 0; carry /= LimbBase) limbs_.push_back(carry % LimbBase);
    }

    // bigStep must equal base to the power stepPower; it saves passes over the limbs. A power of
    // 30 with base 2 takes one step by 2^29 and one by 2.
    void MultiplyByPower(std::uint32_t base, std::uint32_t bigStep, int stepPower, int power) {
        for (; power >= stepPower; power -= stepPower) Multiply(bigStep);
        for (; power > 0; --power) Multiply(base);
    }

    std::string Digits() const {
        std::string text = std::to_string(limbs_.back());
        for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
            // Limbs after the top one need their leading zeros back: 1000000007 is held as 7 and 1
            // and must print as 1 followed by 000000007.
            const std::string part = std::to_string(*limb);
            text += std::string(9 - part.size(), '0') + part;
        }
        return text;
    }

  private:
    std::vector<std::uint32_t> limbs_;
};

}  // namespace

ExactDecimal DecimalOf(const std::string& digits, std::int64_t wholeCount) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return {};
    const std::size_t last = digits.find_last_not_of('0');
    // Dropped leading zeros move the point: "00120" with 3 whole digits is 1.2, kept as digits
    // "12" with exponent 3 - 2 = 1.
    return {digits.substr(first, last - first + 1), wholeCount - static_cast<std::int64_t>(first)};
}

ExactDecimal DecimalOf(UInt128 significand, std::int64_t binaryExponent) {
    Natural value(significand);
    if (binaryExponent >= 0) {
        value.MultiplyByPower(2, 1u << 29, 29, static_cast<int>(binaryExponent));
        const std::string digits = value.Digits();
        return DecimalOf(digits, static_cast<std::int64_t>(digits.size()));
    }
    // m × 2^-n = m × 5^n × 10^-n
    value.MultiplyByPower(5, 1'220'703'125u, 13, static_cast<int>(-binaryExponent));
    const std::string digits = value.Digits();
    // The negative exponent moves the point left by as many places: 1 × 2^-3 gives the integer
    // 125, and 3 - 3 = 0 makes it 0.125.
    return DecimalOf(digits, static_cast<std::int64_t>(digits.size()) + binaryExponent);
}

int Compare(const ExactDecimal& a, const ExactDecimal& b) {
    // Zero has to be settled before the exponents are compared, because its exponent 0 would place
    // it above 0.01, whose exponent is -1.
    if (a.digits.empty() || b.digits.empty())
        return int(!a.digits.empty()) - int(!b.digits.empty());
    if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
    const std::size_t length = std::max(a.digits.size(), b.digits.size());
    std::string left = a.digits, right = b.digits;
    left.resize(length, '0');
    right.resize(length, '0');
    return left.compare(right);
}

BinaryValue BinaryOf(long double magnitude) {
    if (magnitude == 0) return {0, SmallestUnitExponent};
    int exponent;
    const long double fraction = std::frexp(magnitude, &exponent);
    // frexp gives a fraction from one half up to 1, so 2^64 times it is a whole number with the
    // top bit set: 1 becomes 2^63 with exponent -63.
    BinaryValue value{static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64};
    // Denormals come out of frexp normalised, below the format's smallest unit. Shifting back
    // drops only zero bits: the smallest one goes from 2^63 at -16508 to 1 at -16445.
    if (value.exponent < SmallestUnitExponent) {
        value.significand >>= SmallestUnitExponent - value.exponent;
        value.exponent = SmallestUnitExponent;
    }
    return value;
}

long double ValueOf(BinaryValue value) {
    return std::ldexp(static_cast<long double>(value.significand),
                      static_cast<int>(value.exponent));
}
