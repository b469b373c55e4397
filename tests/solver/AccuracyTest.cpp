// What a solve's accuracy is built from: the approximation the solve ended on and the one its
// last sweep began from, for every way a solve ends; and the figures of a solve worked by hand.
#include <algorithm>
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
    const std::optional<TVector> bounds = ComponentErrors(c.A, c.B, x, before, c.N);
    ASSERT_EQ(bounds.has_value(), !accuracy.Bounds.empty());
    std::optional<long double> largest;
    for (int j = 1; bounds && j <= c.N; ++j) {
        EXPECT_TRUE(SameBits((*bounds)[j], accuracy.Bounds[std::size_t(j - 1)])) << "x" << j;
        largest = std::max(largest.value_or(0), (*bounds)[j]);
    }
    ExpectSame(largest, accuracy.GuaranteedBound, "guaranteed bound");
}

INSTANTIATE_TEST_SUITE_P(Accuracy, EveryEnd, testing::ValuesIn(EndingSystems()),
                         [](const testing::TestParamInfo<TEndingSystem>& info) {
                             return std::string(info.param.Name);
                         });

// 2x + y = 0, x + 2y = 0 from (1, 1): x(k) = (−1/2)^k·(1, 1), the largest change 3·2^−k, every
// value exact in binary; 3·2^−12 is the first change below 0,001. So the rate is 1/2, the
// estimate and the residual 3·2^−12, q₁ = 1/2 and the bound of the weighted norm
// 1·(2·3·2^−12 + 2·3·2^−12) / 2 = 6·2^−12 before its rounding allowance. Each unknown's bound u
// then settles where u = (u + 3·2^−12) / 2, at 3·2^−12 (the error is 2^−12). The residual over
// the row sum 3 gives 2^−12 less its own.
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
    const std::optional<long double> norm = GuaranteedError(a, b, x, *table.BeforeLast(), 2);
    ASSERT_TRUE(norm.has_value());
    EXPECT_GE(*norm, std::ldexp(6.0L, -12));
    EXPECT_LE(*norm, std::ldexp(6.0L, -12) * (1 + 0x1p-50L));
    ASSERT_EQ(accuracy.Bounds.size(), 2u);
    for (const long double bound : accuracy.Bounds) {
        EXPECT_GE(bound, last);
        EXPECT_LE(bound, last * (1 + 0x1p-50L));
    }
    EXPECT_EQ(accuracy.GuaranteedBound, std::max(accuracy.Bounds[0], accuracy.Bounds[1]));
    ASSERT_TRUE(accuracy.ImpliedError.has_value());
    EXPECT_LE(*accuracy.ImpliedError, std::ldexp(1.0L, -12));
    EXPECT_GE(*accuracy.ImpliedError, std::ldexp(1.0L, -12) * (1 - 0x1p-50L));
}

}  // namespace
