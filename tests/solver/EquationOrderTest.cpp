#include <algorithm>
#include <cmath>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "solver/ColumnDominance.hpp"
#include "solver/EquationOrder.hpp"
#include "tests/solver/Systems.hpp"

namespace {

using TKind = TEquationOrder::TKind;

struct TOrderCase {
    const char* Name;
    std::vector<std::vector<long double>> A;
    TKind Kind;
    std::vector<int> Rows;     // Found
    std::vector<int> Columns;  // None
    std::vector<int> Servers;  // None
};

void PrintTo(const TOrderCase& c, std::ostream* os) {
    *os << c.Name;
}

class EquationOrderCases : public testing::TestWithParam<TOrderCase> {};

// The order found is checked by the test that the solve applies, on the reordered system.
TEST_P(EquationOrderCases, FoundRefusedOrNotNeeded) {
    const TOrderCase& c = GetParam();
    const int n = int(c.A.size());
    const TMatrix a = MatrixOf(c.A);
    const TEquationOrder order = DominantOrder(a, n);
    ASSERT_EQ(order.Kind, c.Kind);
    EXPECT_EQ(order.Rows, c.Rows);
    EXPECT_EQ(order.Columns, c.Columns);
    EXPECT_EQ(order.Servers, c.Servers);
    if (order.Kind != TKind::Found) return;
    TMatrix reordered = a;
    TVector b = VectorOf({});
    std::iota(b.Items.begin(), b.Items.begin() + n, 1.0L);
    ApplyOrder(order.Rows, reordered, b);
    EXPECT_TRUE(ColumnsDominant(reordered, n));
    for (int j = 1; j <= n; ++j) {
        EXPECT_EQ(b[j], order.Rows[j - 1]) << "B moves with its equation";
        for (int k = 1; k <= n; ++k)
            EXPECT_TRUE(SameBits(reordered[j][k], a[order.Rows[j - 1]][k]));
    }
}

const long double Tiny = std::ldexp(1.0L, -70);

INSTANTIATE_TEST_SUITE_P(
    DominantOrder, EquationOrderCases,
    testing::Values(
        TOrderCase{"TextbookPairSwapped", {{2, 10}, {9, 1}}, TKind::Found, {2, 1}, {}, {}},
        TOrderCase{
            "RotatedThree", {{2, -4, 9}, {10, 1, 2}, {3, 12, 1}}, TKind::Found, {2, 3, 1}, {}, {}},
        TOrderCase{"AnEquationThatMayStayStays",
                   {{2, 10, 0}, {9, 1, 0}, {0, 0, 5}},
                   TKind::Found,
                   {2, 1, 3},
                   {},
                   {}},
        TOrderCase{"EqualityServes", {{2, 4}, {2, 1}}, TKind::Found, {2, 1}, {}, {}},
        TOrderCase{"AZeroColumnTakesAnyEquation", {{0, 5}, {0, 1}}, TKind::Found, {2, 1}, {}, {}},
        TOrderCase{"AlreadyPassing", {{2, 3}, {0, 4}}, TKind::AlreadyDominant, {}, {}, {}},
        TOrderCase{
            "AlreadyPassingWithEquality", {{2, 1}, {2, 4}}, TKind::AlreadyDominant, {}, {}, {}},
        TOrderCase{"AColumnNoEquationCanServe",
                   {{1, 1, 0}, {1, 1, 0}, {1, 1, 5}},
                   TKind::None,
                   {},
                   {1},
                   {}},
        // Columns 1 and 2 can each take only equation 1.
        TOrderCase{"TwoColumnsOneEquation",
                   {{5, 5, 0}, {1, 1, 0}, {1, 1, 1}},
                   TKind::None,
                   {},
                   {1, 2},
                   {1}},
        // Exactly no equation serves column 1 (1 against 1 + 2^-70), but its sum rounds to 2,
        // so the test accepts 1 against the other 1: the order the test passes is found.
        TOrderCase{"OnlyTheRoundedTestServes",
                   {{1, 0, 0}, {1, 0, 5}, {Tiny, 1, 0}},
                   TKind::Found,
                   {1, 3, 2},
                   {},
                   {}},
        // Column 2 sums to 0,4 + 1E-20 exactly, beyond what either 0,2 serves; down the rows in
        // the order 1, 2, 3 the sum rounds up past 0,4, in the order 1, 3, 2 it stays 0,4.
        TOrderCase{"TheOrderDecidesTheRoundedSum",
                   {{0.1L, -0.2L, 0}, {-0.0L, -1e-20L, 0.3L}, {-0.0L, -0.2L, -0.1L}},
                   TKind::Found,
                   {1, 3, 2},
                   {},
                   {}}),
    [](const auto& info) { return info.param.Name; });

// A strictly dominant system has one order that passes: every shuffle of it is put back.
TEST(DominantOrder, EveryShuffleOfADominantOrder50SystemIsPutBack) {
    std::mt19937_64 random(37);
    std::uniform_real_distribution<long double> value(-1, 1);
    for (int round = 0; round < 200; ++round) {
        TMatrix dominant{};
        for (int j = 1; j <= MaxOrder; ++j) {
            long double others = 0;
            for (int i = 1; i <= MaxOrder; ++i)
                if (i != j) others += std::fabs(dominant[i][j] = value(random));
            dominant[j][j] = (round % 2 == 0 ? 1 : -1) * (others + std::fabs(value(random)) + 1);
        }
        std::vector<int> shuffled(MaxOrder);
        std::iota(shuffled.begin(), shuffled.end(), 1);
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        TMatrix a = dominant;
        TVector b{};
        ApplyOrder(shuffled, a, b);
        const TEquationOrder order = DominantOrder(a, MaxOrder);
        if (std::is_sorted(shuffled.begin(), shuffled.end())) {
            EXPECT_EQ(order.Kind, TKind::AlreadyDominant);
            continue;
        }
        ASSERT_EQ(order.Kind, TKind::Found) << "round " << round;
        ApplyOrder(order.Rows, a, b);
        EXPECT_TRUE(ColumnsDominant(a, MaxOrder));
        for (int i = 1; i <= MaxOrder; ++i) ASSERT_TRUE(SameBits(a[i], dominant[i])) << i;
    }
}

// Whether any order of the equations passes the test, trying all of them.
bool SomeOrderPasses(const TMatrix& a, int n) {
    std::vector<int> rows(static_cast<std::size_t>(n));
    std::iota(rows.begin(), rows.end(), 1);
    TMatrix ordered{};
    do {
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) ordered[i][j] = a[rows[std::size_t(i - 1)]][j];
        if (ColumnsDominant(ordered, n)) return true;
    } while (std::next_permutation(rows.begin(), rows.end()));
    return false;
}

struct TDrawnKind {
    const char* Name;
    std::vector<long double> Values;  // each coefficient one of them, its sign drawn too
    int Systems;
};

void PrintTo(const TDrawnKind& c, std::ostream* os) {
    *os << c.Name;
}

class EveryOrderTheTestAccepts : public testing::TestWithParam<TDrawnKind> {};

// The command says "no order" exactly where no order of the equations passes the test, and an
// order it finds passes. Few values, so that columns tie often; tiny ones and zeros of both signs
// among decimals, so that the rounding of a column's sum depends on the order of its rows.
TEST_P(EveryOrderTheTestAccepts, IsFoundAsBruteForceFindsIt) {
    const TDrawnKind& kind = GetParam();
    std::mt19937_64 random(44);
    std::uniform_int_distribution<int> order(2, 7), pick(0, int(kind.Values.size()) - 1),
        sign(0, 1);
    for (int system = 0; system < kind.Systems; ++system) {
        // Small orders tie most often and cost least to try whole.
        const int n = std::min(order(random), system % 4 == 0 ? 7 : 4);
        TMatrix a{};
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                const long double value = kind.Values[std::size_t(pick(random))];
                a[i][j] = sign(random) ? -value : value;
            }
        const TEquationOrder found = DominantOrder(a, n);
        if (found.Kind == TKind::AlreadyDominant) {
            EXPECT_TRUE(ColumnsDominant(a, n));
            continue;
        }
        const bool exists = SomeOrderPasses(a, n);
        ASSERT_EQ(found.Kind == TKind::Found, exists) << "system " << system << ", order " << n;
        if (!exists) continue;
        TVector b{};
        ApplyOrder(found.Rows, a, b);
        EXPECT_TRUE(ColumnsDominant(a, n)) << "system " << system;
    }
}

INSTANTIATE_TEST_SUITE_P(DominantOrder, EveryOrderTheTestAccepts,
                         testing::Values(TDrawnKind{"Whole", {0, 1, 2, 3, 4, 6}, 3000},
                                         TDrawnKind{"DecimalsAndTiny",
                                                    {0, 0.1L, 0.2L, 0.3L, 0.4L, 0.7L, 1e-20L,
                                                     3e-20L, 1e-300L},
                                                    6000}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(DominantOrder, AnOverflowingColumnSumRaisesTheOverflowError) {
    const long double huge = std::numeric_limits<long double>::max();
    EXPECT_THROW(DominantOrder(MatrixOf({{huge, huge}, {huge, 1}}), 2), EOverflow);
}

}  // namespace
