// What a solve's accuracy is built from: the approximation the solve ended on and the one its
// last sweep began from, for every way a solve ends; and the figures of a solve worked by hand.
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "solver/Accuracy.hpp"
#include "tests/solver/EndingSystems.hpp"
#include "tests/solver/ReferenceIteration.hpp"
#include "tests/solver/Systems.hpp"

namespace {

void ExpectSame(std::optional<long double> expected, std::optional<long double> actual,
                const char* figure) {
    ASSERT_EQ(expected.has_value(), actual.has_value()) << figure;
    if (expected) {
        EXPECT_TRUE(SameBits(*expected, *actual)) << figure;
    }
}

class EveryEnd : public testing::TestWithParam<TEndingSystem> {};

// The figures of the solve's own x and of the row-by-row loop's approximation one sweep before
// it, bit for bit; after an arithmetic error, which leaves x half way through a sweep, only the
// rate and the estimate, which the changes alone give.
TEST_P(EveryEnd, AreThoseOfTheLastApproximationAndTheOneBefore) {
    const TEndingSystem& c = GetParam();
    const auto [history, table, x, k, end] = SolveRecorded(c);
    ASSERT_EQ(c.End, end);
    const TAccuracy accuracy = Accuracy(history, table, c.A, c.B);

    const std::optional<TObservedRate> rate = ObservedRate(history);
    ASSERT_EQ(rate.has_value(), accuracy.Rate.has_value());
    if (rate) {
        EXPECT_TRUE(SameBits(rate->Rate, accuracy.Rate->Rate));
        EXPECT_EQ(rate->FromSweep, accuracy.Rate->FromSweep);
        EXPECT_EQ(rate->ToSweep, accuracy.Rate->ToSweep);
        ExpectSame(ErrorBound(rate->Rate, history.Last().Change), accuracy.Estimate, "estimate");
    } else {
        EXPECT_FALSE(accuracy.Estimate.has_value());
    }
    if (c.End == TSolveEnd::ArithmeticError) {
        EXPECT_FALSE(accuracy.Residual || accuracy.ImpliedError || accuracy.Q1 ||
                     accuracy.GuaranteedBound);
        return;
    }
    TVector before{};
    for (int i = 1; i <= c.N; ++i) before[i] = 1;
    for (int sweep = 1; sweep < k; ++sweep) ReferenceSweep(c.A, c.B, c.N, before);
    ExpectSame(Residual(c.A, c.B, x, c.N), accuracy.Residual, "residual");
    ExpectSame(ErrorImpliedByResidual(c.A, c.B, x, c.N), accuracy.ImpliedError, "implied error");
    ExpectSame(ColumnContraction(c.A, c.N), accuracy.Q1, "q1");
    ExpectSame(GuaranteedError(c.A, c.B, x, before, c.N), accuracy.GuaranteedBound,
               "guaranteed bound");
}

INSTANTIATE_TEST_SUITE_P(Accuracy, EveryEnd, testing::ValuesIn(EndingSystems()),
                         [](const testing::TestParamInfo<TEndingSystem>& info) {
                             return std::string(info.param.Name);
                         });

// 2x + y = 0, x + 2y = 0 from (1, 1): x(k) = (−1/2)^k·(1, 1), the largest change 3·2^−k, every
// value exact in binary; 3·2^−12 is the first change below 0,001. So the rate is 1/2, the
// estimate and the residual 3·2^−12, q₁ = 1/2 and the guaranteed bound
// 1·(2·3·2^−12 + 2·3·2^−12) / 2 = 6·2^−12 before its rounding allowance; the residual over the
// row sum 3 gives 2^−12 less its own.
TEST(Accuracy, OfASolveWorkedByHand) {
    const TMatrix a = MatrixOf({{2, 1}, {1, 2}});
    const TVector b = VectorOf({0, 0});
    TConvergenceHistory history;
    TIterationTable table;
    TVector x{};
    int k = 0;
    SimpleIteration(a, b, 2, 0.001L, x, k, {}, history, table);
    ASSERT_EQ(12, k);
    const TAccuracy accuracy = Accuracy(history, table, a, b);
    const long double last = std::ldexp(3.0L, -12);
    ASSERT_TRUE(accuracy.Rate.has_value());
    EXPECT_EQ(0.5L, accuracy.Rate->Rate);
    EXPECT_EQ(6, accuracy.Rate->FromSweep);
    EXPECT_EQ(12, accuracy.Rate->ToSweep);
    EXPECT_EQ(std::optional(last), accuracy.Estimate);
    EXPECT_EQ(std::optional(last), accuracy.Residual);
    EXPECT_EQ(std::optional(0.5L), accuracy.Q1);
    ASSERT_TRUE(accuracy.GuaranteedBound.has_value());
    EXPECT_GE(*accuracy.GuaranteedBound, std::ldexp(6.0L, -12));
    EXPECT_LE(*accuracy.GuaranteedBound, std::ldexp(6.0L, -12) * (1 + 0x1p-50L));
    ASSERT_TRUE(accuracy.ImpliedError.has_value());
    EXPECT_LE(*accuracy.ImpliedError, std::ldexp(1.0L, -12));
    EXPECT_GE(*accuracy.ImpliedError, std::ldexp(1.0L, -12) * (1 - 0x1p-50L));
}

}  // namespace
