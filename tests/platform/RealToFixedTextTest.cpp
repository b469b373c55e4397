/*
 * Checks the text RealToFixedText gives with five decimals, and its change to exponent form for
 * large values. The tables feed one parameterised test that tries both separators, and a last test
 * sends a text through TextToReal first. The expected texts show nine significant digits at most,
 * with zeros filling the decimals beyond them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <limits>
#include <string>

#include "platform/Convert.hpp"

namespace {

struct FixedCase {
    long double value;
    std::string text;  // with the comma
};

// Several values give the same text: the value names the case.
void PrintTo(const FixedCase& c, std::ostream* out) {
    *out << std::setprecision(12) << c.value << " gives " << c.text;
}

class RealToFixedTextTest : public testing::TestWithParam<FixedCase> {};

TEST_P(RealToFixedTextTest, WritesTheValueWithEitherSeparator) {
    const FixedCase& c = GetParam();
    std::string withFullStop = c.text;
    // The expected text holds at most one comma, the decimal one, so the replacement gives the
    // full-stop form without a second column in the tables.
    std::replace(withFullStop.begin(), withFullStop.end(), ',', '.');
    EXPECT_EQ(RealToFixedText(c.value, ','), c.text);
    EXPECT_EQ(RealToFixedText(c.value, '.'), withFullStop);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, RealToFixedTextTest,
    testing::Values(FixedCase{1, "1,00000"}, FixedCase{-0.5L, "-0,50000"},
                    FixedCase{2.0L / 3, "0,66667"}, FixedCase{0.000004L, "0,00000"},
                    FixedCase{-0.000004L, "0,00000"}, FixedCase{0.000005L, "0,00001"},
                    FixedCase{-0.000005L, "-0,00001"}, FixedCase{9.999995L, "10,00000"},
                    FixedCase{123456.789012L, "123456,78900"},
                    FixedCase{999999999.4L, "999999999,00000"}, FixedCase{999999999.5L, "1E9"},
                    FixedCase{1000000000, "1E9"}, FixedCase{1234567890, "1,23456789E9"},
                    FixedCase{-12345678901.0L, "-1,23456789E10"}));

// A value that rounds to zero loses its minus sign, unlike -0.000005, which rounds to -0,00001 and
// keeps it.
INSTANTIATE_TEST_SUITE_P(Zeros, RealToFixedTextTest,
                         testing::Values(FixedCase{0, "0,00000"}, FixedCase{-0.0L, "0,00000"},
                                         FixedCase{-0.0000001L, "0,00000"},
                                         FixedCase{std::numeric_limits<long double>::denorm_min(),
                                                   "0,00000"}));

// Exact binary ties: rounding goes away from zero where ties-to-even would not.
INSTANTIATE_TEST_SUITE_P(
    TiesAwayFromZero, RealToFixedTextTest,
    testing::Values(FixedCase{0.015625L, "0,01563"}, FixedCase{-0.015625L, "-0,01563"},
                    FixedCase{1.000005L, "1,00001"}, FixedCase{2.500015L, "2,50002"},
                    FixedCase{0.0000050000001L, "0,00001"}, FixedCase{0.0000049999999L, "0,00000"},
                    FixedCase{123456788.5L, "123456789,00000"},
                    FixedCase{-123456788.5L, "-123456789,00000"},
                    FixedCase{1234567885, "1,23456789E9"},
                    FixedCase{12345678.45L, "12345678,50000"},
                    FixedCase{99999.999995L, "100000,00000"}));

// Digits past the ninth turn to zero: 12345.678915 keeps 12345,6789 and gets a 0 as fifth decimal.
// In -1.000000001E20 the final 1 is the tenth digit, so only -1E20 is left.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RealToFixedTextTest,
    testing::Values(FixedCase{10000, "10000,00000"}, FixedCase{12345.678915L, "12345,67890"},
                    FixedCase{123456789, "123456789,00000"}, FixedCase{1E10L, "1E10"},
                    FixedCase{1.5E10L, "1,5E10"}, FixedCase{-1.000000001E20L, "-1E20"},
                    FixedCase{1.23E100L, "1,23E100"},
                    FixedCase{std::numeric_limits<long double>::max(), "1,1897315E4932"}));

// 12345,67845 is stored as 12345.67844999…; its 18 digits end in 5 followed by zeros, and the
// second rounding carries that 5 up although the stored value lies below the tie.
TEST(RealToFixedTextRoundTripTest, TwoStepRoundingOfAConvertedText) {
    // Five digits before the comma leave four decimals of the nine digits, so the carried 5 turns
    // 12345,6784 into 12345,6785 and a zero fills the fifth decimal.
    EXPECT_EQ(RealToFixedText(TextToReal("12345,67845", ','), ','), "12345,67850");
}

}  // namespace
