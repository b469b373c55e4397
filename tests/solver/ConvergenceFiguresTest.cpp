#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "solver/ConvergenceFigures.hpp"
#include "solver/ConvergenceHistory.hpp"
#include "solver/IterationTable.hpp"
#include "solver/SimpleIt.hpp"
#include "tests/solver/Systems.hpp"

namespace {

constexpr long double Ulp = std::numeric_limits<long double>::epsilon();  // at 1

// Systems whose iterates are known in closed form. With A = [[d, c], [c, d]], B = 0 and the
// start (1, 1), every sweep multiplies both x by -c/d: the largest change of sweep k is
// (c/d)^(k-1)·(1 + c/d) and shrinks by exactly c/d a sweep, the solution is 0, and the residual
// is (d + c)·|x|. Powers of two and of 3 up to 3^40 keep every value exact in 80 bits.
struct TRateCase {
    const char* Name;
    std::vector<std::vector<long double>> A;
    std::vector<long double> B;
    long double Eps;
    int K;
    long double Rate;
    long double RateTolerance;  // 0 where every step of the rate is exact
    int FromSweep;
    long double ExpectedResidual;
    std::vector<long double> Solution;
};

void PrintTo(const TRateCase& c, std::ostream* os) {
    *os << c.Name;
}

class Rates : public testing::TestWithParam<TRateCase> {};

TEST_P(Rates, AreTheKnownOnesAndBoundTheError) {
    const TRateCase& c = GetParam();
    const int n = int(c.B.size());
    const TMatrix a = MatrixOf(c.A);
    const TVector b = VectorOf(c.B);
    TConvergenceHistory history;
    TIterationTable table;
    TVector x{};
    int k = 0;
    SimpleIteration(a, b, n, c.Eps, x, k, {}, history, table);
    ASSERT_EQ(c.K, k);

    const std::optional<TObservedRate> rate = ObservedRate(history);
    ASSERT_TRUE(rate.has_value());
    EXPECT_EQ(c.FromSweep, rate->FromSweep);
    EXPECT_EQ(c.K, rate->ToSweep);
    if (c.RateTolerance == 0)
        EXPECT_EQ(c.Rate, rate->Rate);
    else
        EXPECT_NEAR(c.Rate, rate->Rate, c.RateTolerance);

    const long double lastChange = history.Last().Change;
    const std::optional<long double> bound = ErrorBound(rate->Rate, lastChange);
    ASSERT_TRUE(bound.has_value());
    const long double expectedBound = c.Rate / (1 - c.Rate) * lastChange;
    if (c.RateTolerance == 0)
        EXPECT_EQ(expectedBound, *bound);
    else
        EXPECT_NEAR(expectedBound, *bound, 4 * Ulp * expectedBound);
    long double error = 0;
    for (int i = 1; i <= n; ++i) error = std::fmax(error, std::fabs(x[i] - c.Solution[i - 1]));
    EXPECT_GE(*bound, error);

    EXPECT_EQ(c.ExpectedResidual, Residual(a, b, x, n));
}

INSTANTIATE_TEST_SUITE_P(
    ConvergenceFigures, Rates,
    testing::Values(
        // 3·2^-22 is the first change below 2^-20; the bound is the last change itself.
        TRateCase{"Half",
                  {{2, 1}, {1, 2}},
                  {0, 0},
                  std::ldexp(1.0L, -20),
                  22,
                  0.5L,
                  0,
                  11,
                  std::ldexp(3.0L, -22),
                  {0, 0}},
        // The shortest run with a rate: the ratio of the two changes.
        TRateCase{"HalfOverTwoSweeps", {{2, 1}, {1, 2}}, {0, 0}, 1, 2, 0.5L, 0, 1, 0.75L, {0, 0}},
        // 10002 sweeps are kept every fourth from sweep 1: the later half starts at 5001.
        TRateCase{"HalfOverAThinnedHistory",
                  {{2, 1}, {1, 2}},
                  {0, 0},
                  std::ldexp(1.0L, -10000),
                  10002,
                  0.5L,
                  0,
                  5001,
                  std::ldexp(3.0L, -10002),
                  {0, 0}},
        // 5·4^-12 is the first change below 2^-20.
        TRateCase{"Quarter",
                  {{4, 1}, {1, 4}},
                  {0, 0},
                  std::ldexp(1.0L, -20),
                  12,
                  0.25L,
                  0,
                  6,
                  std::ldexp(5.0L, -24),
                  {0, 0}},
        // 7·3^26/4^27 is the first change below 0.001; 3^13 is no power of two, so the
        // logarithm and the root may round.
        TRateCase{"ThreeQuarters",
                  {{4, 3}, {3, 4}},
                  {0, 0},
                  0.001L,
                  27,
                  0.75L,
                  4 * Ulp,
                  14,
                  std::ldexp(53379182394909.0L, -54),
                  {0, 0}},
        // The second sweep changes nothing: the rate is 0, and so is the bound.
        TRateCase{"SettledExactly", {{4}}, {8}, 0.001L, 2, 0, 0, 1, 0, {2}}),
    [](const testing::TestParamInfo<TRateCase>& info) { return std::string(info.param.Name); });

TEST(ObservedRate, NeedsTwoSweeps) {
    TConvergenceHistory history;
    EXPECT_FALSE(ObservedRate(history).has_value());
    TIterationTable table;
    TVector x{};
    int k = 0;
    SimpleIteration(MatrixOf({{2, 1}, {1, 2}}), VectorOf({0, 0}), 2, 10, x, k, {}, history, table);
    ASSERT_EQ(1, k);
    EXPECT_FALSE(ObservedRate(history).has_value());
}

// 0 / 0 must not turn a settled run into no rate at all.
TEST(ObservedRate, IsZeroWhenNothingChangesAnyMore) {
    TConvergenceHistory history;
    for (int sweep = 1; sweep <= 4; ++sweep) history.Record(sweep, 0);
    const std::optional<TObservedRate> rate = ObservedRate(history);
    ASSERT_TRUE(rate.has_value());
    EXPECT_EQ(0, rate->Rate);
}

// Over the later half, sweeps 2 to 4, the change falls from near the top of the 80-bit range
// to near its bottom: their quotient is beyond the range, the rate is not.
TEST(ObservedRate, HoldsWhereTheQuotientOfTheChangesWouldUnderflow) {
    TConvergenceHistory history;
    const long double changes[] = {1, std::ldexp(1.0L, 16000), 1, std::ldexp(1.0L, -16000)};
    for (int sweep = 1; sweep <= 4; ++sweep) history.Record(sweep, changes[sweep - 1]);
    const std::optional<TObservedRate> rate = ObservedRate(history);
    ASSERT_TRUE(rate.has_value());
    EXPECT_EQ(2, rate->FromSweep);
    EXPECT_EQ(std::ldexp(1.0L, -16000), rate->Rate);
}

struct TBoundCase {
    long double Rate;
    long double LastChange;
    std::optional<long double> Bound;
};

TEST(ErrorBound, OnlyForARateFromZeroToBelowOne) {
    const TBoundCase cases[] = {
        {0.75L, 2, 6},
        {0.5L, 3, 3},
        {0, 5, 0},
        {-0.25L, 1, std::nullopt},
        {1, 1, std::nullopt},
        {1.5L, 1, std::nullopt},
        {std::numeric_limits<long double>::quiet_NaN(), 1, std::nullopt},
    };
    for (const TBoundCase& c : cases) {
        SCOPED_TRACE(c.Rate);
        EXPECT_EQ(c.Bound, ErrorBound(c.Rate, c.LastChange));
    }
}

__float128 Magnitude(__float128 v) {
    return v < 0 ? -v : v;
}

// Every row again in 113 bits, where the products and the sum are as good as exact next to
// 80 bits; the 80-bit result may differ from it by the rounding of n products and n sums.
void ExpectResidualAsInQuadruplePrecision(const TMatrix& a, const TVector& b, const TVector& x,
                                          int n) {
    __float128 largest = 0, scale = 0;
    for (int i = 1; i <= n; ++i) {
        __float128 sum = 0, magnitudes = Magnitude(b[i]);
        for (int j = 1; j <= n; ++j) {
            sum += __float128(a[i][j]) * x[j];
            magnitudes += Magnitude(__float128(a[i][j]) * x[j]);
        }
        if (Magnitude(sum - b[i]) > largest) largest = Magnitude(sum - b[i]);
        if (magnitudes > scale) scale = magnitudes;
    }
    const long double tolerance = (n + 2) * Ulp * static_cast<long double>(scale);
    EXPECT_NEAR(static_cast<long double>(largest), Residual(a, b, x, n), tolerance);
}

// A random system of order 50 with full 64-bit significands, diagonally dominant: at its
// solution, where the rows cancel to the last bits, and at an approximation far from it.
TEST(Residual, AgreesWithQuadruplePrecision) {
    std::mt19937_64 random(50);
    const auto fraction = [&] {  // in (-1, 1) with a full significand
        return (random() & 1 ? 1 : -1) * std::ldexp(static_cast<long double>(random()), -64);
    };
    TMatrix a{};
    TVector b{};
    for (int i = 1; i <= MaxOrder; ++i) {
        long double off = 0;
        for (int j = 1; j <= MaxOrder; ++j)
            if (j != i) off += std::fabs(a[i][j] = 8 * fraction());
        a[i][i] = 2 * off + 1;
        b[i] = 100 * fraction();
    }
    TVector solution{};
    int k = 0;
    SimpleIteration(a, b, MaxOrder, 1e-18L, solution, k);
    TVector far{};
    for (int i = 1; i <= MaxOrder; ++i) far[i] = 1000 * fraction();
    for (const TVector& x : {solution, far})
        ExpectResidualAsInQuadruplePrecision(a, b, x, MaxOrder);
    EXPECT_LT(Residual(a, b, solution, MaxOrder), 1e-10L);
}

// A NaN loses every comparison: the largest of the rows must not drop it.
TEST(Residual, KeepsANaNOfAnyRow) {
    const TMatrix a = MatrixOf({{1, 0}, {0, 1}});
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(Residual(a, VectorOf({0, 5}), VectorOf({nan, 0}), 2)));
    EXPECT_TRUE(std::isnan(Residual(a, VectorOf({5, 0}), VectorOf({0, nan}), 2)));
}

}  // namespace
