/*
 * Checks that RealToShortestText writes as few digits as TextToReal needs to return the same
 * value. A table fixes the exact texts of chosen values; the random test then proves both halves
 * of the promise, reading each text back and showing that the best text with one digit fewer gives
 * another value.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "platform/Convert.hpp"

namespace {

struct ShortestCase {
    long double value;
    std::string text;  // with the comma
};

void PrintTo(const ShortestCase& c, std::ostream* out) {
    *out << c.text;
}

class RealToShortestTextTest : public testing::TestWithParam<ShortestCase> {};

TEST_P(RealToShortestTextTest, WritesTheFewestDigitsThatReadBack) {
    EXPECT_EQ(RealToShortestText(GetParam().value, ','), GetParam().text);
}

// 0.1 without the L is a double widened to 80 bits, so it needs 20 digits where 0.1L needs one.
// Negative zero keeps its sign, and the smallest denormal, about 3.6E-4951, is told from its
// neighbours by the single digit 4.
INSTANTIATE_TEST_SUITE_P(
    Examples, RealToShortestTextTest,
    testing::Values(ShortestCase{1, "1"}, ShortestCase{-2.5L, "-2,5"}, ShortestCase{0, "0"},
                    ShortestCase{-0.0L, "-0"}, ShortestCase{0.1L, "0,1"},
                    ShortestCase{1.0L / 3, "0,33333333333333333334"},
                    ShortestCase{0.00001L, "0,00001"}, ShortestCase{0.000001L, "1E-6"},
                    ShortestCase{123456789, "123456789"}, ShortestCase{1234567890, "1,23456789E9"},
                    ShortestCase{0.1, "0,10000000000000000555"},
                    ShortestCase{std::numeric_limits<long double>::max(),
                                 "1,189731495357231765E4932"},
                    ShortestCase{std::numeric_limits<long double>::denorm_min(), "4E-4951"}),
    [](const testing::TestParamInfo<ShortestCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so the texts
        // themselves, with commas and minus signs, cannot serve.
        return "Case" + std::to_string(info.index);
    });

// Random bit patterns over the whole range, both separators: the text reads back to the same
// bits, and one digit fewer than it has would not.
TEST(RealToShortestText, ReadsBackBitForBitAndNoShorterTextDoes) {
    std::mt19937_64 random(20261216);
    // Exponents below -16382 give denormals, which carry fewer bits; the upper end leaves room for
    // a significand near 2 without overflow.
    std::uniform_int_distribution<int> exponents(-16440, 16380);
    for (int k = 0; k < 3000; ++k) {
        const long double significand = 1 + std::ldexp(static_cast<long double>(random()), -64);
        const long double value = (k % 2 ? -1 : 1) * std::ldexp(significand, exponents(random));
        for (const char separator : {',', '.'}) {
            const std::string text = RealToShortestText(value, separator);
            const long double back = TextToReal(text, separator);
            ASSERT_EQ(back, value) << text;
            std::string digits;
            // Only digits before the exponent marker count; where there is no marker, find returns
            // npos and substr takes the whole text.
            for (const char c : text.substr(0, text.find('E')))
                if (c >= '0' && c <= '9') digits += c;
            // Zeros in front, as in 0,00012, are not significant and would make the text seem
            // longer than it is.
            digits.erase(0, digits.find_first_not_of('0'));
            // A single digit cannot be shortened, and the precision below would become -1.
            if (digits.size() < 2) continue;
            // The nearest text of one digit fewer is the best such text there is.
            char fewer[48];
            // The precision counts digits after the point, so n digits need n - 1 and one fewer
            // needs n - 2: for five digits, precision 3 writes four.
            const char* end =
                std::to_chars(fewer, std::end(fewer), value, std::chars_format::scientific,
                              static_cast<int>(digits.size()) - 2)
                    .ptr;
            // to_chars writes a full stop whatever the locale, so this reads with '.' even in the
            // pass for the comma.
            EXPECT_NE(TextToReal(std::string_view(fewer, end - fewer), '.'), value) << text;
        }
    }
}

}  // namespace
