#include <gtest/gtest.h>

#include "platform/DecimalSeparator.hpp"

namespace {

TEST(SeparatorFromSettingTest, OneSingleByteCharacterOrElseTheFullStop) {
    EXPECT_EQ(SeparatorFromSetting(","), ',');
    EXPECT_EQ(SeparatorFromSetting("."), '.');
    EXPECT_EQ(SeparatorFromSetting(""), '.');
    EXPECT_EQ(SeparatorFromSetting(",,"), '.');
    EXPECT_EQ(SeparatorFromSetting("\u066B"), '.');  // Arabic decimal separator, two bytes
    EXPECT_EQ(SeparatorFromSetting("\u00B7"), '.');  // middle dot, two bytes
    EXPECT_EQ(SeparatorFromSetting("\xB7"), '.');    // a stray byte is no character
}

TEST(DecimalSeparatorTest, StartsAsTheFullStopAndHoldsTheSeparatorLastSet) {
    EXPECT_EQ(DecimalSeparator(), '.');
    SetDecimalSeparator(',');
    EXPECT_EQ(DecimalSeparator(), ',');
    SetDecimalSeparator('.');
    EXPECT_EQ(DecimalSeparator(), '.');
}

}  // namespace
