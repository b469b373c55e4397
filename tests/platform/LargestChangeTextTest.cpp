/*
 * Checks that the change is rounded to four significant digits in scientific form with the
 * separator given, the carry reaching the exponent where needed: 9.99951 becomes 1,000E+01.
 */
#include <gtest/gtest.h>

#include "platform/LargestChangeText.hpp"

namespace {

TEST(LargestChangeText, IsWrittenWithFourDigitsAndTheSeparatorGiven) {
    const struct {
        long double change;
        char separator;
        const char* text;
    } cases[] = {
        {0, ',', "0,000E+00"},         {1, ',', "1,000E+00"},        {0.00125L, ',', "1,250E-03"},
        {123456, '.', "1.235E+05"},    {9.99951L, ',', "1,000E+01"}, {1e-4000L, ',', "1,000E-4000"},
        {1e4000L, ',', "1,000E+4000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LargestChangeText(c.change, c.separator), c.text) << double(c.change);
}

}  // namespace
