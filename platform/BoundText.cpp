#include "platform/BoundText.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/LargestChangeText.hpp"
#include "platform/QuietFloatEnvironment.hpp"

namespace {

constexpr int ShownDigits = 4;
constexpr int ShownLimit = 10'000;  // the first whole number of five digits

// A natural number in base 2^32, least significant limb first: as large as 10^4955 or
// 2^16445 times a 64-bit significand, the extremes an 80-bit value and its text reach.
class Natural {
  public:
    explicit Natural(std::uint64_t value)
        : limbs_{std::uint32_t(value), std::uint32_t(value >> 32)} {}

    void MultiplyByPowerOfFive(int power) {
        constexpr std::uint32_t fiveToThe13 = 1'220'703'125;
        for (; power >= 13; power -= 13) Multiply(fiveToThe13);
        for (; power > 0; --power) Multiply(5);
    }

    void ShiftLeft(int bits) {
        limbs_.insert(limbs_.begin(), std::size_t(bits / 32), 0);
        if (bits % 32 == 0) return;
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint32_t next = limb >> (32 - bits % 32);
            limb = limb << (bits % 32) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }

    // Negative, zero or positive as this is below, equal to or above other.
    int Compare(Natural other) const {
        Natural self = *this;
        self.Trim();
        other.Trim();
        if (self.limbs_.size() != other.limbs_.size())
            return self.limbs_.size() < other.limbs_.size() ? -1 : 1;
        for (std::size_t i = self.limbs_.size(); i-- > 0;)
            if (self.limbs_[i] != other.limbs_[i]) return self.limbs_[i] < other.limbs_[i] ? -1 : 1;
        return 0;
    }

  private:
    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = std::uint32_t(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(std::uint32_t(carry));
    }

    void Trim() {
        while (limbs_.size() > 1 && limbs_.back() == 0) limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

// digits × 10^exponent, digits from 1000 to 9999.
struct Shown {
    int digits;
    int exponent;
};

// Negative, zero or positive as the shown number is below, equal to or above magnitude, which
// is finite and positive: digits·5^e·2^e against significand·2^b, both sides made whole.
int CompareExactly(Shown shown, long double magnitude) {
    int binaryExponent;
    const long double fraction = std::frexp(magnitude, &binaryExponent);
    binaryExponent -= 64;
    Natural left(std::uint64_t(shown.digits));
    Natural right(std::uint64_t(std::ldexp(fraction, 64)));
    if (shown.exponent >= 0)
        left.MultiplyByPowerOfFive(shown.exponent);
    else
        right.MultiplyByPowerOfFive(-shown.exponent);
    const int lower = std::min(shown.exponent, binaryExponent);
    left.ShiftLeft(shown.exponent - lower);
    right.ShiftLeft(binaryExponent - lower);
    return left.Compare(right);
}

// The magnitude rounded to nearest by the library, then moved one step when it landed on the
// wrong side: the nearest lies within half a step of the value.
Shown RoundedTo(long double magnitude, bool up) {
    char text[32];
    const char* end;
    {
        const QuietFloatEnvironment quiet;
        end = std::to_chars(text, std::end(text), magnitude, std::chars_format::scientific,
                            ShownDigits - 1)
                  .ptr;
    }
    // d.ddde±x
    Shown shown{
        (text[0] - '0') * 1000 + (text[2] - '0') * 100 + (text[3] - '0') * 10 + (text[4] - '0'), 0};
    const char* exponentText = text + 6;
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, end, shown.exponent);
    shown.exponent -= ShownDigits - 1;
    const int side = CompareExactly(shown, magnitude);
    if (up && side < 0 && ++shown.digits == ShownLimit)
        shown = {ShownLimit / 10, shown.exponent + 1};
    if (!up && side > 0 && --shown.digits < ShownLimit / 10)
        shown = {ShownLimit - 1, shown.exponent - 1};
    return shown;
}

std::string Written(Shown shown, bool negative, char separator) {
    const std::string digits = std::to_string(shown.digits);
    const int exponent = shown.exponent + ShownDigits - 1;
    const std::string exponentDigits = std::to_string(std::abs(exponent));
    return (negative ? "-" : "") + digits.substr(0, 1) + separator + digits.substr(1) + 'E' +
           (exponent < 0 ? '-' : '+') + (exponentDigits.size() < 2 ? "0" : "") + exponentDigits;
}

}  // namespace

std::string BoundText(long double bound, BoundSide side, char separator) {
    if (!std::isfinite(bound) || bound == 0) return LargestChangeText(bound, separator);
    const bool negative = bound < 0;
    // Up for the magnitude of a positive upper bound or of a negative lower one.
    const bool up = (side == BoundSide::Upper) != negative;
    return Written(RoundedTo(std::fabs(bound), up), negative, separator);
}
