// TextToReal against exact big-number arithmetic: random texts and the midpoints between
// neighbouring 80-bit values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "platform/Convert.hpp"
#include "tests/platform/ExactDecimal.hpp"

namespace {

constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;
constexpr std::int64_t SmallestUnitExponent = -16445;
constexpr std::int64_t LargestUnitExponent = 16383 - 63;

// The midpoint between the largest value and 2^16384: from here on a text overflows.
const ExactDecimal& OverflowThreshold() {
    static const ExactDecimal threshold =
        DecimalOf((UInt128{1} << 65) - 1, LargestUnitExponent - 1);
    return threshold;
}

// The exact value lies within half a unit of the result; on a midpoint the result's significand
// is even.
testing::AssertionResult IsNearest(const ExactDecimal& exact, long double magnitude) {
    const BinaryValue result = BinaryOf(magnitude);
    const UInt128 m = result.significand;
    const bool even = m % 2 == 0;
    const int aboveUpper = Compare(exact, DecimalOf(2 * m + 1, result.exponent - 1));
    if (aboveUpper > 0 || (aboveUpper == 0 && !even)) {
        return testing::AssertionFailure() << "the next larger value is nearer";
    }
    if (m == 0) return testing::AssertionSuccess();
    // At the bottom of a binade the next smaller value is only half a unit away.
    const bool binadeBottom = m == TopBit && result.exponent > SmallestUnitExponent;
    const ExactDecimal lower = binadeBottom ? DecimalOf(4 * m - 1, result.exponent - 2)
                                            : DecimalOf(2 * m - 1, result.exponent - 1);
    const int belowLower = Compare(lower, exact);
    if (belowLower > 0 || (belowLower == 0 && !even)) {
        return testing::AssertionFailure() << "the next smaller value is nearer";
    }
    return testing::AssertionSuccess();
}

// A text for 0.digits × 10^exponent in a randomly chosen shape: blanks, a written or omitted
// exponent, the separator anywhere, leading zeros after it.
class TextWriter {
  public:
    explicit TextWriter(std::uint64_t seed) : random_(seed) {}

    std::string Write(const std::string& digits, std::int64_t exponent, bool negative,
                      char separator) {
        // The point sits `shift` places right of the first digit; the written exponent makes up
        // the rest and must stay within the four digits the grammar reads.
        std::int64_t shift = OneIn(10) ? Between(-6000, 6000) : Between(-30, 30);
        shift = std::clamp(shift, exponent - 4999, exponent + 4999);
        const std::int64_t written = exponent - shift;
        std::string number;
        const auto length = static_cast<std::int64_t>(digits.size());
        if (shift <= 0) {
            number = (OneIn(2) ? "0" : "") + std::string(1, separator) +
                     std::string(static_cast<std::size_t>(-shift), '0') + digits;
        } else if (shift < length) {
            number = digits.substr(0, shift) + separator + digits.substr(shift);
        } else {
            number = digits + std::string(static_cast<std::size_t>(shift - length), '0');
            if (OneIn(2)) number += separator;
        }
        std::string text = std::string(Between(0, 2), ' ') + (negative ? "-" : OneIn(4) ? "+" : "");
        text += number;
        if (written != 0 || OneIn(3)) {
            text += OneIn(2) ? 'E' : 'e';
            text += written < 0 ? "-" : OneIn(2) ? "+" : "";
            text += std::to_string(std::abs(written));
        }
        return text + std::string(Between(0, 2), ' ');
    }

    std::int64_t Between(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
    }
    bool OneIn(int n) { return Between(1, n) == 1; }
    std::uint64_t Bits() { return random_(); }

  private:
    std::mt19937_64 random_;
};

void ExpectConvertsToNearest(const std::string& text, char separator, const ExactDecimal& exact,
                             bool negative) {
    SCOPED_TRACE(text.size() > 200 ? text.substr(0, 200) + "..." : text);
    const bool overflows = Compare(exact, OverflowThreshold()) >= 0;
    try {
        const long double value = TextToReal(text, separator);
        EXPECT_FALSE(overflows);
        EXPECT_EQ(std::signbit(value), negative);
        EXPECT_TRUE(IsNearest(exact, std::fabs(value)));
    } catch (const ConvertError&) {
        EXPECT_TRUE(overflows);
    }
}

TEST(TextToRealRoundingTest, RandomTextsGiveTheNearestValue) {
    TextWriter writer(20240601);
    for (int i = 0; i < 3000; ++i) {
        // Mostly everyday numbers, some near the ends of the range, some with many digits.
        const std::int64_t exponent = writer.OneIn(8)    ? writer.Between(-4955, 4935)
                                      : writer.OneIn(10) ? writer.Between(-4952, -4920)
                                                         : writer.Between(-25, 25);
        const std::int64_t length =
            writer.OneIn(10) ? writer.Between(22, 800) : writer.Between(1, 21);
        std::string digits(1, static_cast<char>('1' + writer.Between(0, 8)));
        while (static_cast<std::int64_t>(digits.size()) < length) {
            digits += static_cast<char>('0' + writer.Between(0, 9));
        }
        const bool negative = writer.OneIn(2);
        const char separator = writer.OneIn(2) ? '.' : ',';
        ExpectConvertsToNearest(writer.Write(digits, exponent, negative, separator), separator,
                                DecimalOf(digits, exponent), negative);
    }
}

// A value with its unit exponent chosen from the whole range, denormals included.
BinaryValue RandomBinaryValue(TextWriter& writer) {
    if (writer.OneIn(10)) {
        return {writer.Bits() >> writer.Between(1, 63), SmallestUnitExponent};
    }
    const std::int64_t exponent = writer.OneIn(6)
                                      ? writer.Between(SmallestUnitExponent, LargestUnitExponent)
                                      : writer.Between(-250, 150);
    return {writer.Bits() | TopBit, exponent};
}

long double Next(BinaryValue value) {
    if (value.significand == ~std::uint64_t{0}) return ValueOf({TopBit, value.exponent + 1});
    return ValueOf({value.significand + 1, value.exponent});
}

// Midpoints go to the even neighbour; a digit more on either side decides.
TEST(TextToRealRoundingTest, MidpointsBetweenNeighboursAndJustBesideThem) {
    TextWriter writer(77);
    for (int i = 0; i < 1500; ++i) {
        const BinaryValue below = RandomBinaryValue(writer);
        if (below.exponent == LargestUnitExponent && below.significand == ~std::uint64_t{0})
            continue;
        const ExactDecimal midpoint =
            DecimalOf(2 * UInt128{below.significand} + 1, below.exponent - 1);
        std::string under = midpoint.digits;
        --under.back();
        under += '9';
        const char separator = writer.OneIn(2) ? '.' : ',';
        const auto text = [&](const std::string& digits) {
            return writer.Write(digits, midpoint.exponent, false, separator);
        };
        SCOPED_TRACE(testing::Message() << below.significand << " * 2^" << below.exponent);
        const long double even = below.significand % 2 == 0 ? ValueOf(below) : Next(below);
        EXPECT_EQ(TextToReal(text(midpoint.digits), separator), even);
        EXPECT_EQ(TextToReal(text(under), separator), ValueOf(below));
        EXPECT_EQ(TextToReal(text(midpoint.digits + "1"), separator), Next(below));
    }
}

TEST(TextToRealRoundingTest, MidpointAboveTheLargestValueOverflows) {
    const ExactDecimal& midpoint = OverflowThreshold();
    std::string under = midpoint.digits;
    --under.back();
    under += '9';
    ASSERT_EQ(midpoint.exponent, 4933);
    const auto text = [&](const std::string& digits) { return "0." + digits + "E4933"; };
    EXPECT_THROW(TextToReal(text(midpoint.digits), '.'), ConvertError);
    EXPECT_EQ(TextToReal(text(under), '.'), std::numeric_limits<long double>::max());
}

TEST(TextToRealRoundingTest, MidpointBelowTheSmallestDenormalGivesZero) {
    const ExactDecimal midpoint = DecimalOf(1, SmallestUnitExponent - 1);
    const std::string text = "0." + std::string(4950, '0') + midpoint.digits;
    ASSERT_EQ(midpoint.exponent, -4950);
    EXPECT_EQ(TextToReal(text, '.'), 0);
    EXPECT_EQ(TextToReal(text + "1", '.'), std::numeric_limits<long double>::denorm_min());
}

}  // namespace
