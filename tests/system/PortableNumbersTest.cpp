/*
 * Checks the swap of a full stop or comma in a file's text for the user's decimal separator, one
 * table row per test; words and texts with two separators must come back as they were.
 */
#include "system/PortableNumbers.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ParamName.hpp"

namespace {

struct Text {
    std::string name;
    std::string read;
    char separator;  // the user's
    // Equal to `read` where the text must come through untouched.
    std::string cell;
};

class AFilesText : public testing::TestWithParam<Text> {};

TEST_P(AFilesText, TakesTheUsersSeparatorOnlyWhenItIsANumber) {
    EXPECT_EQ(WithDecimalSeparator(GetParam().read, GetParam().separator), GetParam().cell);
}

// 1.5E4999 is too large for a double yet must still become 1,5E4999, so overflow may not count as
// "not a number". A lone separator is swapped too, and blanks around a number survive, but a blank
// inside, as in "1 234,5", leaves the text alone.
INSTANTIATE_TEST_SUITE_P(
    PortableNumbers, AFilesText,
    testing::Values(Text{"FullStopUnderComma", "-0.25", ',', "-0,25"},
                    Text{"CommaUnderFullStop", "0,25", '.', "0.25"},
                    Text{"WithExponentAndBlanks", " 1,5E-3 ", '.', " 1.5E-3 "},
                    Text{"LoneSeparator", ",", '.', "."},
                    Text{"AlreadyTheUsers", "2.5", '.', "2.5"},
                    Text{"WholeNumber", "1e5", ',', "1e5"},
                    Text{"OutOfRangeStillANumber", "1.5E4999", ',', "1,5E4999"},
                    Text{"TwoSeparators", "1,2.5", ',', "1,2.5"},
                    Text{"TwoCommas", "1,2,5", '.', "1,2,5"},
                    Text{"ThousandsGroups", "1 234,5", '.', "1 234,5"},
                    Text{"Word", "x.5", ',', "x.5"}, Text{"Empty", "", ',', ""}),
    CaseName<Text>);

}  // namespace
