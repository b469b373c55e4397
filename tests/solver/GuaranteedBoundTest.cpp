// The error bounds of a solve's accuracy, for column-dominant systems, against their exact
// rational solutions.
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/BoundText.hpp"
#include "platform/Convert.hpp"
#include "solver/Accuracy.hpp"
#include "solver/RandomSystem.hpp"
#include "tests/solver/Systems.hpp"

namespace {

using Int128 = __int128;

struct TFraction {
    long long p, q;  // q > 0
};

int Bits(Int128 v) {
    int bits = 0;
    for (; v > 0; v >>= 1) ++bits;
    return bits;
}

// u·2^(s) ≤ v, both whole and not negative, without overflow.
bool ShiftedAtMost(Int128 u, int s, Int128 v) {
    if (s >= 0) return Bits(u) + s <= 126 ? (u << s) <= v : u == 0;
    return Bits(v) - s <= 126 ? u <= (v << -s) : true;
}

// x = mx·2^−sx and b = mb·2^−sb with whole significands, so |x − p/q| against b is
// |q·mx − p·2^sx|·2^sb against q·mb·2^sx, whole numbers; the difference is formed at x's scale
// first, where it stays small.
struct TWholeError {
    Int128 Difference;  // |q·mx − p·2^sx|
    int Shift;          // sx
};

TWholeError WholeError(long double x, TFraction exact) {
    int ex = 0;
    const auto mx = static_cast<unsigned long long>(std::ldexp(std::fabs(std::frexp(x, &ex)), 64));
    const int sx = 64 - ex;
    EXPECT_TRUE(sx >= 0 && sx < 100) << "x out of the range this check handles";
    const Int128 scaled = exact.q * Int128(mx);
    const Int128 difference = (x < 0 ? -scaled : scaled) - (Int128(exact.p) << sx);
    return {difference < 0 ? -difference : difference, sx};
}

// |x − p/q| ≤ b, decided exactly.
bool Covers(long double x, TFraction exact, long double b) {
    int eb = 0;
    const auto mb = static_cast<unsigned long long>(std::ldexp(std::frexp(b, &eb), 64));
    const TWholeError error = WholeError(x, exact);
    return ShiftedAtMost(error.Difference, 64 - eb - error.Shift, exact.q * Int128(mb));
}

// |x − p/q| ≥ b, decided exactly.
bool Reaches(long double x, TFraction exact, long double b) {
    int eb = 0;
    const auto mb = static_cast<unsigned long long>(std::ldexp(std::frexp(b, &eb), 64));
    const TWholeError error = WholeError(x, exact);
    return ShiftedAtMost(exact.q * Int128(mb), error.Shift - (64 - eb), error.Difference);
}

// v·2^-16435, a few bits above the smallest denormal.
long double Denormal(long double v) {
    return std::ldexp(v, -16435);
}

struct TBoundCase {
    const char* Name;
    std::vector<std::vector<long double>> A;
    std::vector<long double> B;
    std::vector<TFraction> Solution;
    long double Eps;
};

void PrintTo(const TBoundCase& c, std::ostream* os) {
    *os << c.Name;
}

class Bounds : public testing::TestWithParam<TBoundCase> {};

// Wherever the solve stopped, each component lies within the guaranteed bound of the exact
// solution, and the lower bound from the residual is no more than the largest error.
TEST_P(Bounds, CoverTheExactError) {
    const TBoundCase& c = GetParam();
    const int n = int(c.B.size());
    const TMatrix a = MatrixOf(c.A);
    const TVector b = VectorOf(c.B);
    TConvergenceHistory history;
    TIterationTable table;
    TVector x{};
    int k = 0;
    SimpleIteration(a, b, n, c.Eps, x, k, {}, history, table);
    const TAccuracy accuracy = Accuracy(history, table, a, b);
    const std::optional<long double> bound = accuracy.GuaranteedBound;
    ASSERT_TRUE(bound.has_value());
    // The text the window shows, read back: rounded up, it reads back to the bound or above.
    const std::string text = BoundText(*bound, BoundSide::Upper, ',');
    const long double shown = TextToReal(text, ',');
    ASSERT_EQ(accuracy.Bounds.size(), std::size_t(n));
    for (int j = 1; j <= n; ++j) {
        const long double own = accuracy.Bounds[std::size_t(j - 1)];
        EXPECT_LE(own, *bound);
        EXPECT_TRUE(Covers(x[j], c.Solution[j - 1], own))
            << "x" << j << " = " << x[j] << ", its bound " << own;
        const std::string ownText = BoundText(own, BoundSide::Upper, ',');
        EXPECT_TRUE(Covers(x[j], c.Solution[j - 1], TextToReal(ownText, ',')))
            << "x" << j << " = " << x[j] << ", shown " << ownText;
        EXPECT_TRUE(Covers(x[j], c.Solution[j - 1], shown))
            << "x" << j << " = " << x[j] << ", shown " << text;
    }
    // And some component's error reaches the lower bound the residual implies, as written.
    ASSERT_TRUE(accuracy.ImpliedError.has_value());
    const long double implied = *accuracy.ImpliedError;
    const long double impliedShown = TextToReal(BoundText(implied, BoundSide::Lower, ','), ',');
    bool reached = false;
    for (int j = 1; j <= n; ++j) reached = reached || Reaches(x[j], c.Solution[j - 1], implied);
    EXPECT_TRUE(reached) << "lower bound " << implied;
    EXPECT_LE(impliedShown, implied);
}

INSTANTIATE_TEST_SUITE_P(
    GuaranteedBound, Bounds,
    testing::Values(
        // Dominant by a hair: the precision is met after 24 sweeps some 37 away from (−2, −85, 0).
        TBoundCase{
            "BarelyDominant",
            {{576099, -288048, -864144}, {-288048, 768131, -864144}, {-288048, -480080, 1728291}},
            {23331882, -64715039, 41382896},
            {{-2, 1}, {-85, 1}, {0, 1}},
            1e-4L},
        TBoundCase{"ByHand", {{4, 1}, {2, 5}}, {9, 13}, {{16, 9}, {17, 9}}, 1e-3L},
        TBoundCase{"Textbook",
                   {{10, -1, 2, 0}, {-1, 11, -1, 3}, {2, -1, 10, -1}, {0, 3, -1, 8}},
                   {6, 25, -11, 15},
                   {{1, 1}, {2, 1}, {-1, 1}, {1, 1}},
                   1e-4L},
        TBoundCase{"Eighths", {{3, 1}, {1, 3}}, {1, 2}, {{1, 8}, {5, 8}}, 1e-10L},
        // Near what 80 bits resolve: the rounding of the last sweep is most of the bound.
        TBoundCase{"NinetyEighths", {{10, 1}, {2, 10}}, {3, 5}, {{25, 98}, {44, 98}}, 1e-18L},
        // One sweep from (1, 1) to (10005, 10005), 10004 from the solution: the bound, 10004.019,
        // is written 1,000E+04 when rounded to nearest.
        TBoundCase{"ErrorJustAboveFourDigits",
                   {{1, 1}, {0, 1048576}},
                   {10006, 10491002880},
                   {{1, 1}, {10005, 1}},
                   20008},
        // One sweep from (1, 1) leaves x1 2^-10 off and x2 exact: the residual, 2^-10 in the first
        // row, over the norm 1 + 2^-20 gives a lower bound a millionth below the error.
        TBoundCase{"ResidualNearlyTheError",
                   {{1, 0x1p-20L}, {0, 1}},
                   {1, 1025},
                   {{1048576 - 1025, 1048576}, {1025, 1}},
                   2000},
        // Every product is a denormal that keeps a few bits: the rounding is absolute, some 1E-4
        // in x, and a bound relative to the values alone comes out 0.
        TBoundCase{"Denormal",
                   {{Denormal(11), Denormal(-4)}, {Denormal(-9), Denormal(5)}},
                   {Denormal(694), Denormal(-478)},
                   {{82, 1}, {52, 1}},
                   1e-15L}),
    [](const testing::TestParamInfo<TBoundCase>& info) { return std::string(info.param.Name); });

// The exercises a teacher hands out (jacobi-solve --generate N --variant V), solved to their
// precision 0,001: each unknown's bound covers its error from the whole-number answer, and
// the largest is below the precision, so no warning frightens the student.
TEST(ComponentBounds, CoverTheErrorOfEveryExerciseAndStayBelowItsPrecision) {
    const long double eps = 0.001L;
    for (const int n : {5, 50}) {
        for (std::uint32_t variant = 1; variant <= 10; ++variant) {
            SCOPED_TRACE("order " + std::to_string(n) + ", variant " + std::to_string(variant));
            const TWholeSystem exercise = RandomSystem(n, variant, false);
            TMatrix a{};
            TVector b{};
            for (int i = 1; i <= n; ++i) {
                b[i] = exercise.B[std::size_t(i - 1)];
                for (int j = 1; j <= n; ++j)
                    a[i][j] = exercise.A[std::size_t(i - 1)][std::size_t(j - 1)];
            }
            TConvergenceHistory history;
            TIterationTable table;
            TVector x{};
            int k = 0;
            SimpleIteration(a, b, n, eps, x, k, {}, history, table);
            const TAccuracy accuracy = Accuracy(history, table, a, b);
            ASSERT_EQ(accuracy.Bounds.size(), std::size_t(n));
            for (int j = 1; j <= n; ++j) {
                const long double own = accuracy.Bounds[std::size_t(j - 1)];
                EXPECT_TRUE(Covers(x[j], {exercise.X[std::size_t(j - 1)], 1}, own))
                    << "x" << j << " = " << x[j] << ", its bound " << own;
            }
            ASSERT_TRUE(accuracy.GuaranteedBound.has_value());
            EXPECT_LT(*accuracy.GuaranteedBound, eps);
            EXPECT_FALSE(accuracy.BoundAbove(eps));
        }
    }
}

// Each unknown's bound weighs its own error: x3, apart from the others, is exact after the first
// sweep and its bound is the rounding of a sweep, where a bound of all three must take the
// halving pair's error, about the precision.
TEST(ComponentBounds, WeighEachUnknownOnItsOwn) {
    const TMatrix a = MatrixOf({{2, 1, 0}, {1, 2, 0}, {0, 0, 1}});
    const TVector b = VectorOf({0, 0, 5});
    TConvergenceHistory history;
    TIterationTable table;
    TVector x{};
    int k = 0;
    SimpleIteration(a, b, 3, 0.001L, x, k, {}, history, table);
    const TAccuracy accuracy = Accuracy(history, table, a, b);
    ASSERT_EQ(accuracy.Bounds.size(), 3u);
    EXPECT_EQ(accuracy.Bounds[0], *accuracy.GuaranteedBound);
    EXPECT_GE(accuracy.Bounds[0], std::ldexp(1.0L, -12));
    EXPECT_LT(accuracy.Bounds[2], 1e-15L);
}

TEST(ColumnContraction, OnlyWhenEveryColumnIsStrictlyDominant) {
    EXPECT_EQ(ColumnContraction(MatrixOf({{4, 1}, {2, 5}}), 2), 0.5L);
    // The first column holds with equality.
    EXPECT_FALSE(ColumnContraction(MatrixOf({{2, 1}, {2, 5}}), 2).has_value());
    EXPECT_FALSE(ColumnContraction(MatrixOf({{0, 1}, {0, 5}}), 2).has_value());
}

}  // namespace
