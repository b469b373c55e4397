#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "platform/BoundText.hpp"
#include "tests/platform/ExactDecimal.hpp"

namespace {

TEST(BoundText, RoundsAnUpperBoundUpAndALowerBoundDown) {
    const struct {
        long double bound;
        const char* upper;
        const char* lower;
    } cases[] = {
        // The guaranteed bound of a system whose error is 10004: to nearest it would be 10000.
        {10004.019L, "1,001E+04", "1,000E+04"},
        {10000, "1,000E+04", "1,000E+04"},
        {9999.5L, "1,000E+04", "9,999E+03"},
        {1.25L, "1,250E+00", "1,250E+00"},  // exact in both bases
        {0.1L, "1,001E-01", "1,000E-01"},   // 0.1L lies a little above a tenth
        {0, "0,000E+00", "0,000E+00"},
        {-10004.019L, "-1,000E+04", "-1,001E+04"},
        {std::numeric_limits<long double>::denorm_min(), "3,646E-4951", "3,645E-4951"},
        {std::numeric_limits<long double>::max(), "1,190E+4932", "1,189E+4932"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoundText(c.bound, BoundSide::Upper, ','), c.upper) << double(c.bound);
        EXPECT_EQ(BoundText(c.bound, BoundSide::Lower, ','), c.lower) << double(c.bound);
    }
    EXPECT_EQ(BoundText(10004.019L, BoundSide::Upper, '.'), "1.001E+04");
}

// The text as an exact decimal, and its four digits and exponent.
struct Read {
    ExactDecimal exact;
    int digits;
    int exponent;
};

Read ReadBack(const std::string& text) {
    const std::string digits = text.substr(0, 1) + text.substr(2, 3);
    const int exponent = std::stoi(text.substr(6));
    return {DecimalOf(digits, exponent + 1), std::stoi(digits), exponent};
}

// Random bit patterns over the whole range, denormals included: read exactly, the upper text is
// at or above the value and the lower one at or below, and no text of four digits lies between
// them and the value: they are the same text where the value has four digits, else neighbours.
TEST(BoundText, ReadExactlyLiesOnItsSideAndNoFurther) {
    std::mt19937_64 random(20261217);
    std::uniform_int_distribution<int> exponents(-16445 - 64, 16383 - 1);
    for (int k = 0; k < 400; ++k) {
        const long double value =
            std::ldexp(1 + std::ldexp(static_cast<long double>(random()), -64), exponents(random));
        if (value == 0 || std::isinf(value)) continue;
        const BinaryValue binary = BinaryOf(value);
        const ExactDecimal exact = DecimalOf(binary.significand, binary.exponent);
        const Read upper = ReadBack(BoundText(value, BoundSide::Upper, ','));
        const Read lower = ReadBack(BoundText(value, BoundSide::Lower, ','));
        ASSERT_GE(Compare(upper.exact, exact), 0) << double(value);
        ASSERT_LE(Compare(lower.exact, exact), 0) << double(value);
        if (Compare(upper.exact, exact) == 0 || Compare(lower.exact, exact) == 0) {
            ASSERT_EQ(Compare(upper.exact, lower.exact), 0) << double(value);
        } else if (upper.exponent == lower.exponent) {
            ASSERT_EQ(upper.digits, lower.digits + 1) << double(value);
        } else {
            ASSERT_EQ(upper.exponent, lower.exponent + 1) << double(value);
            ASSERT_EQ(upper.digits, 1000) << double(value);
            ASSERT_EQ(lower.digits, 9999) << double(value);
        }
    }
}

}  // namespace
