/*
 * Checks the floating-point unit's setup, the test for finite values and the texts of the math
 * errors. The parameterised test spoils the control word and raises a flag on purpose, then
 * expects SetFpuEnvironment to put both right.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/Float80.hpp"
#include "tests/support/X87ControlWord.hpp"

namespace {

class FpuEnvironment : public testing::TestWithParam<std::uint16_t> {
  protected:
    // Runs even after a failed assertion, so a spoiled control word does not carry over into later
    // tests.
    void TearDown() override { SetFpuEnvironment(); }
};

// Whatever precision and rounding were left behind, and whatever flags are raised.
TEST_P(FpuEnvironment, IsRestoredToFullPrecisionRoundToNearestAllMasked) {
    // volatile keeps the product from being computed at compile time; the multiplication must
    // really run to raise the flag.
    volatile long double huge = std::numeric_limits<long double>::max();
    volatile long double product = huge * huge;  // raises the (masked) overflow flag
    (void)product;
    LoadControlWord(GetParam());
    // Makes sure a flag is up beforehand, as the last check would otherwise prove nothing.
    ASSERT_NE(0, StatusWord() & 0x3F);
    SetFpuEnvironment();
    EXPECT_EQ(0x037F, ControlWord());
    EXPECT_EQ(0, StatusWord() & 0x3F);
}

INSTANTIATE_TEST_SUITE_P(Float80, FpuEnvironment,
                         testing::Values(std::uint16_t{0x027F},    // 53-bit significand
                                         std::uint16_t{0x007F},    // 24-bit significand
                                         std::uint16_t{0x0F7F}));  // toward zero

TEST(EnsureFinite, PassesFiniteValuesAndCallsTheRestAnOverflow) {
    using Limits = std::numeric_limits<long double>;
    for (long double v : {0.0L, -0.0L, Limits::denorm_min(), Limits::max(), -Limits::max()})
        EXPECT_NO_THROW(EnsureFinite(v)) << v;
    // NaN is reported as EOverflow like the infinities, not as EInvalidOp.
    for (long double v : {Limits::infinity(), -Limits::infinity(), Limits::quiet_NaN()})
        EXPECT_THROW(EnsureFinite(v), EOverflow) << v;
}

TEST(MathErrors, CarryTheTextsTheUserSees) {
    const EInvalidOp invalid;
    const EZeroDivide zero;
    const EOverflow overflow;
    // Reading the texts through base pointers also shows that a handler catching EMathError gets
    // the text of the actual error.
    const EMathError* errors[] = {&invalid, &zero, &overflow};
    EXPECT_EQ(std::string("Invalid floating point operation"), errors[0]->what());
    EXPECT_EQ(std::string("Floating point division by zero"), errors[1]->what());
    EXPECT_EQ(std::string("Floating point overflow"), errors[2]->what());
}

}  // namespace
