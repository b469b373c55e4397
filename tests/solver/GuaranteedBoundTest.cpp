// The guaranteed error bound of a column-dominant system against its exact rational solution.
#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "solver/ConvergenceFigures.hpp"
#include "solver/ConvergenceHistory.hpp"
#include "solver/IterationTable.hpp"
#include "solver/SimpleIt.hpp"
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

// |x − p/q| ≤ b, decided exactly. x = mx·2^−sx and b = mb·2^−sb with whole significands, so
// |q·mx − p·2^sx|·2^sb ≤ q·mb·2^sx is a comparison of whole numbers; the difference on the
// left is formed at x's scale first, where it stays small.
bool Covers(long double x, TFraction exact, long double b) {
    int ex = 0, eb = 0;
    const auto mx = static_cast<unsigned long long>(std::ldexp(std::fabs(std::frexp(x, &ex)), 64));
    const auto mb = static_cast<unsigned long long>(std::ldexp(std::frexp(b, &eb), 64));
    const int sx = 64 - ex, sb = 64 - eb;
    EXPECT_TRUE(sx >= 0 && sx < 100) << "x out of the range this check handles";
    const Int128 scaled = exact.q * Int128(mx);
    const Int128 difference = (x < 0 ? -scaled : scaled) - (Int128(exact.p) << sx);
    return ShiftedAtMost(difference < 0 ? -difference : difference, sb - sx, exact.q * Int128(mb));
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

// Wherever the solve stopped, each component lies within the bound of the exact solution.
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
    ASSERT_TRUE(table.Holds(k - 1));
    TVector before{};
    for (int i = 1; i <= n; ++i) before[i] = table.Approximation(k - 1)[i - 1];
    const std::optional<long double> q = ColumnContraction(a, n);
    ASSERT_TRUE(q.has_value());
    const std::optional<long double> weighted = GuaranteedWeightedError(a, b, x, before, n, *q);
    ASSERT_TRUE(weighted.has_value());
    for (int j = 1; j <= n; ++j)
        EXPECT_TRUE(Covers(x[j], c.Solution[j - 1], *weighted / std::fabs(a[j][j])))
            << "x" << j << " = " << x[j] << ", bound " << *weighted / std::fabs(a[j][j]);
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
        TBoundCase{"NinetyEighths", {{10, 1}, {2, 10}}, {3, 5}, {{25, 98}, {44, 98}}, 1e-18L}),
    [](const testing::TestParamInfo<TBoundCase>& info) { return std::string(info.param.Name); });

TEST(ColumnContraction, OnlyWhenEveryColumnIsStrictlyDominant) {
    EXPECT_EQ(ColumnContraction(MatrixOf({{4, 1}, {2, 5}}), 2), 0.5L);
    // The first column holds with equality.
    EXPECT_FALSE(ColumnContraction(MatrixOf({{2, 1}, {2, 5}}), 2).has_value());
    EXPECT_FALSE(ColumnContraction(MatrixOf({{0, 1}, {0, 5}}), 2).has_value());
}

}  // namespace
