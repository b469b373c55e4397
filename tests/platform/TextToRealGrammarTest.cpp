/*
 * Fixes which texts TextToReal accepts and the exact value each gives, through tables for blanks
 * and signs, foreign bytes, exponents and the limits of the range. One parameterised test runs
 * them all and expects either the value with its sign or an error quoting the text. The two ends
 * of the range differ: a text too large is refused, while one too small becomes a zero that keeps
 * the sign. A separate test checks that a refused overflow leaves the caller's floating-point
 * state alone.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/Convert.hpp"

namespace {

struct RealCase {
    std::string text;
    // The one decimal separator accepted for this case; the other character is then refused, as
    // 1.5 is with a comma.
    char separator;
    std::optional<long double> value;  // nothing: the text is refused
};

// A long text is named by its ends and its length, which tell the long cases apart.
void PrintTo(const RealCase& c, std::ostream* out) {
    const std::size_t length = c.text.size();
    // Some cases hold thousands of zeros, which would bury the rest of a failure message.
    if (length > 60)
        *out << '\'' << c.text.substr(0, 20) << "..." << c.text.substr(length - 20) << "' ("
             << length << " characters)";
    else
        *out << '\'' << c.text << '\'';
    *out << " with '" << c.separator << '\'';
}

// Builds texts in which a long run of zeros and the exponent offset each other: 1 with 400 zeros
// and E-400 must give exactly 1, though neither part alone shows the size of the value.
std::string Zeros(std::size_t count) {
    return std::string(count, '0');
}

// Texts near this limit are judged after rounding: 1.1897314953572317650E4932 rounds to it and is
// accepted, while the same text ending in 1 lies more than half a step above and is refused.
constexpr long double Largest = std::numeric_limits<long double>::max();
// Half of this value, about 1.82E-4951, divides what rounds up to it from what becomes zero:
// 2E-4951 gives the denormal and 1.8E-4951 gives 0.
constexpr long double SmallestDenormal = std::numeric_limits<long double>::denorm_min();

class TextToRealTest : public testing::TestWithParam<RealCase> {};

TEST_P(TextToRealTest, ConvertsOrRefusesNamingTheWholeText) {
    const RealCase& c = GetParam();
    // An empty value stands for refusal; an expected 0 counts as present and is compared.
    if (c.value) {
        const long double value = TextToReal(c.text, c.separator);
        EXPECT_EQ(value, *c.value);
        // Negative zero equals zero in the comparison above, so the sign needs a check of its own
        // for cases such as "-0" and "-1E-4951".
        EXPECT_EQ(std::signbit(value), std::signbit(*c.value));
        return;
    }
    try {
        TextToReal(c.text, c.separator);
        // Reached only when no exception came, which for these cases is the failure.
        ADD_FAILURE() << "accepted";
    } catch (const ConvertError& error) {
        // The message must quote the text as it was given, blanks included, not a trimmed copy.
        EXPECT_STREQ(error.what(),
                     ("'" + c.text + "' is not a valid floating point value").c_str());
    }
}

// Spaces may stand on both sides here, but not inside the number or behind its sign. A separator
// without digits counts as zero, even with a sign, whereas a sign alone is refused. Digits may be
// missing on one side of the separator, so "5." and ",5" are numbers.
INSTANTIATE_TEST_SUITE_P(
    BlanksSignsAndSeparators, TextToRealTest,
    testing::Values(RealCase{"1", '.', 1}, RealCase{"  -1.5  ", '.', -1.5L},
                    RealCase{"+2,25", ',', 2.25L}, RealCase{"5.", '.', 5},
                    RealCase{",5", ',', 0.5L}, RealCase{".", '.', 0}, RealCase{",", ',', 0},
                    RealCase{" -, ", ',', -0.0L}, RealCase{"-0", '.', -0.0L},
                    RealCase{"007.50", '.', 7.5L}, RealCase{"", '.', {}}, RealCase{"   ", '.', {}},
                    RealCase{"+", '.', {}}, RealCase{"-", ',', {}}, RealCase{"1.5", ',', {}},
                    RealCase{"1,5", '.', {}}, RealCase{".", ',', {}}, RealCase{"1,2,3", ',', {}},
                    RealCase{"1 2", '.', {}}, RealCase{"- 1", '.', {}}, RealCase{"1-", '.', {}},
                    RealCase{"++1", '.', {}}, RealCase{"1,5,", ',', {}}));

// The C library's strtold would take inf, nan and 0x10, and would skip a leading tab; here they
// are all refused. The explicit length again keeps the 5 behind the zero byte in the text.
INSTANTIATE_TEST_SUITE_P(BytesOutsideTheGrammar, TextToRealTest,
                         testing::Values(RealCase{"\t1", '.', {}}, RealCase{"1\t", '.', {}},
                                         RealCase{"1д", ',', {}}, RealCase{"１", '.', {}},
                                         RealCase{std::string("1\0"
                                                              "5",
                                                              3),
                                                  '.',
                                                  {}},
                                         RealCase{"0x10", '.', {}}, RealCase{"inf", '.', {}},
                                         RealCase{"nan", '.', {}}, RealCase{"$10", '.', {}}));

// The marker alone, or with a sign alone, means exponent 0. Exponent digits are taken while the
// exponent so far is below 500: 500 and 0500 are read whole, 5000 leaves its last 0 over and
// is refused, while 4999 (499 is still below 500) is read whole and refused or accepted only
// by the value it gives.
INSTANTIATE_TEST_SUITE_P(
    Exponents, TextToRealTest,
    testing::Values(
        RealCase{"2.5E3", '.', 2500}, RealCase{"2,5e-3", ',', 0.0025L}, RealCase{"1E+3", '.', 1000},
        RealCase{"1E", '.', 1}, RealCase{"1e+", '.', 1}, RealCase{"1E- ", '.', 1},
        RealCase{".E5", '.', 0}, RealCase{"1E499", '.', 1E499L}, RealCase{"1E500", '.', 1E500L},
        RealCase{"1E0500", '.', 1E500L}, RealCase{"1E-500", '.', 1E-500L},
        RealCase{"1E00000000499", '.', 1E499L}, RealCase{"1E4932", '.', 1E4932L},
        RealCase{"1E-4999", '.', 0}, RealCase{"0E4999", '.', 0}, RealCase{"1E4999", '.', {}},
        RealCase{"1E5000", '.', {}}, RealCase{"1E-5000", '.', {}}, RealCase{"0E5000", '.', {}},
        RealCase{"1E50000", '.', {}}, RealCase{"1E-49999", '.', {}}, RealCase{"E5", '.', {}},
        RealCase{"e", '.', {}}, RealCase{"1E+-2", '.', {}}, RealCase{"1EE2", '.', {}},
        RealCase{"1E2.5", '.', {}}, RealCase{"1E 5", '.', {}}, RealCase{"1E5E5", '.', {}}));

// The value, not the exponent written, decides the range.
INSTANTIATE_TEST_SUITE_P(
    RangeLimits, TextToRealTest,
    testing::Values(RealCase{"1.18973149535723176502E4932", '.', Largest},
                    RealCase{"-1.1897314953572317650E4932", '.', -Largest},
                    RealCase{"1.1897314953572317651E4932", '.', {}}, RealCase{"1.2E4932", '.', {}},
                    RealCase{"-1E4933", '.', {}}, RealCase{"0.01E4934", '.', 1E4932L},
                    RealCase{"0." + Zeros(5000) + "1E400", '.', 1E-4601L},
                    RealCase{"1" + Zeros(400) + "E-400", '.', 1},
                    RealCase{"1" + Zeros(5000) + "E-4999", '.', 10},
                    RealCase{"0," + Zeros(4000) + "1E4999", ',', 1E998L},
                    RealCase{"1" + Zeros(4933), '.', {}},
                    RealCase{"0.000" + Zeros(8000) + "1", '.', 0},
                    RealCase{"3.6451995318824746025E-4951", '.', SmallestDenormal},
                    RealCase{"-2E-4951", '.', -SmallestDenormal}, RealCase{"1.8E-4951", '.', 0},
                    RealCase{"-1E-4951", '.', -0.0L},
                    RealCase{"3.3621031431120935063E-4932", '.',
                             std::numeric_limits<long double>::min()}));

// An overflow inside the conversion must neither trap nor leave a flag for the caller.
TEST(TextToRealEnvironmentTest, OverflowNeitherTrapsNorLeavesAFlag) {
    // Flags have to be down before the traps go on, because a flag already raised could trap at a
    // later x87 instruction, and the final check expects none.
    std::feclearexcept(FE_ALL_EXCEPT);
    // With these traps on, an overflow that escapes the conversion's own handling raises SIGFPE
    // and ends the test program instead of passing unseen.
    feenableexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
    bool refused = false;
    try {
        // This text lies just above the largest value, so the overflow comes from rounding the
        // result and not from an exponent that is plainly too big.
        TextToReal("1.1897314953572317651E4932", '.');
    } catch (const ConvertError&) {
        // The outcome is only noted here, so that the traps are off again before any GoogleTest
        // check runs.
        refused = true;
    }
    fedisableexcept(FE_ALL_EXCEPT);
    EXPECT_TRUE(refused);
    // Read last, this shows that the conversion cleared whatever it raised, the inexact flag
    // included.
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

}  // namespace
