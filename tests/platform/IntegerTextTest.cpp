/*
 * Runs tables of texts through TextToInt, each with the value expected or nothing where the text
 * must be refused, and checks IntToText on a few values including both ends of the range. One
 * parameterised test serves all the tables, so a new case needs only a new entry.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/Convert.hpp"

namespace {

struct IntegerCase {
    std::string text;
    std::optional<std::int32_t> value;  // nothing: the text is refused
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of IntegerCase;
// failures then show the quoted text instead of raw bytes.
void PrintTo(const IntegerCase& c, std::ostream* out) {
    *out << '\'' << c.text << '\'';
}

class TextToIntTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(TextToIntTest, ConvertsOrRefusesNamingTheWholeText) {
    const IntegerCase& c = GetParam();
    // This asks whether a value is present, not whether it is non-zero, so cases expecting 0 are
    // still compared.
    if (c.value) {
        EXPECT_EQ(TextToInt(c.text), *c.value);
        return;
    }
    try {
        TextToInt(c.text);
        // Without this line a text wrongly accepted would end the test without a failure.
        ADD_FAILURE() << "accepted";
    } catch (const ConvertError& error) {
        EXPECT_STREQ(error.what(), ("'" + c.text + "' is not a valid integer value").c_str());
    }
}

constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

// Both limits are accepted and the numbers one beyond them refused. Leading zeros do not count
// towards the length, so -0002147483648 still fits.
INSTANTIATE_TEST_SUITE_P(
    Decimal, TextToIntTest,
    testing::Values(IntegerCase{"0", 0}, IntegerCase{"-0", 0}, IntegerCase{"+17", 17},
                    IntegerCase{"00012", 12}, IntegerCase{"2147483647", Max},
                    IntegerCase{"-2147483648", Min}, IntegerCase{"-0002147483648", Min},
                    IntegerCase{"2147483648", {}}, IntegerCase{"-2147483649", {}},
                    IntegerCase{"99999999999999999999999", {}}));

// Spaces are skipped before the number only; one after it, inside it or behind the sign refuses
// the text, and so does a tab or a text of nothing but spaces.
INSTANTIATE_TEST_SUITE_P(Blanks, TextToIntTest,
                         testing::Values(IntegerCase{" 12", 12}, IntegerCase{"   -5", -5},
                                         IntegerCase{"12 ", {}}, IntegerCase{"1 2", {}},
                                         IntegerCase{"- 1", {}}, IntegerCase{"\t12", {}},
                                         IntegerCase{"", {}}, IntegerCase{"   ", {}}));

// Hexadecimal digits give the 32-bit pattern, so FFFFFFFF is -1 and 80000000 the minimum. A ninth
// significant digit is refused while leading zeros are free, and no sign may stand before the
// prefix.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, TextToIntTest,
    testing::Values(IntegerCase{"$ff", 255}, IntegerCase{"x1F", 31}, IntegerCase{"X10", 16},
                    IntegerCase{"0x7FFFFFFF", Max}, IntegerCase{"0X80000000", Min},
                    IntegerCase{"$FFFFFFFF", -1}, IntegerCase{" $10", 16},
                    IntegerCase{"$000000000FF", 255}, IntegerCase{"0x0000000000FFFFFFFF", -1},
                    IntegerCase{"0x100000000", {}}, IntegerCase{"$1FFFFFFFF", {}},
                    IntegerCase{"-$1", {}}, IntegerCase{"+0x1", {}}, IntegerCase{"$", {}},
                    IntegerCase{"0x", {}}, IntegerCase{"$1G", {}}, IntegerCase{"$ 1", {}},
                    IntegerCase{"00x1", {}}, IntegerCase{"$1 ", {}}));

// The explicit length 3 keeps what follows the zero byte, and the split literal stops \0 and 2
// from being read as one octal escape.
INSTANTIATE_TEST_SUITE_P(ForeignBytes, TextToIntTest,
                         testing::Values(IntegerCase{"12д", {}}, IntegerCase{"１２", {}},
                                         IntegerCase{std::string("1\0"
                                                                 "2",
                                                                 3),
                                                     {}},
                                         IntegerCase{"1.0", {}}, IntegerCase{"1e3", {}}));

TEST(IntToTextTest, PlainDecimalWithMinusForNegatives) {
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(7), "7");
    EXPECT_EQ(IntToText(-42), "-42");
    EXPECT_EQ(IntToText(Max), "2147483647");
    // The minimum has no positive counterpart in 32 bits, so plain negation before writing the
    // digits would overflow.
    EXPECT_EQ(IntToText(Min), "-2147483648");
}

}  // namespace
