/*
 * Draws whole-number systems twice for each order and variant and checks them against the solver.
 * The unshuffled draw must be column dominant and solve to its own X. The shuffled draw must then
 * come back, through DominantOrder and ApplyOrder, to exactly the A and B of the first.
 */
#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "solver/ColumnDominance.hpp"
#include "solver/EquationOrder.hpp"
#include "solver/RandomSystem.hpp"
#include "solver/SimpleIt.hpp"

namespace {

// The drawn system counts from 0 and the solver from 1, so A[0][0] lands in a[1][1]; row 0, column
// 0 and whatever lies beyond the order stay zero.
TMatrix MatrixOf(const TWholeSystem& system) {
    TMatrix a{};
    for (std::size_t i = 0; i < system.B.size(); ++i)
        for (std::size_t j = 0; j < system.B.size(); ++j) a[i + 1][j + 1] = system.A[i][j];
    return a;
}

TVector VectorOf(const std::vector<std::int64_t>& items) {
    TVector v{};
    for (std::size_t i = 0; i < items.size(); ++i) v[i + 1] = items[i];
    return v;
}

class RandomSystemOrders : public testing::TestWithParam<int> {};

// What a teacher hands out: the program accepts it and its solve lands on the whole-number
// answer within the precision; shuffled, the test refuses it until the equations are put back.
TEST_P(RandomSystemOrders, EveryVariantSolvesToItsWholeAnswer) {
    const int n = GetParam();
    const long double eps = 0.001L;
    for (std::uint32_t variant = 1; variant <= 30; ++variant) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        const TWholeSystem system = RandomSystem(n, variant, false);
        const TMatrix a = MatrixOf(system);
        for (int j = 1; j <= n; ++j) {
            const TColumnFigures column = ColumnFigures(a, n, j);
            EXPECT_GT(column.Diagonal, column.Others) << "strictly dominant, column " << j;
        }
        TVector x{};
        int sweeps = 0;
        ASSERT_NO_THROW(SimpleIteration(a, VectorOf(system.B), n, eps, x, sweeps));
        // The solve stops on the size of its last change, not on its error, so the distance to X
        // is checked separately.
        for (int i = 1; i <= n; ++i) {
            EXPECT_LE(std::abs(system.X[i - 1]), 9);
            EXPECT_LT(std::fabs(x[i] - system.X[i - 1]), eps) << "unknown " << i;
        }

        const TWholeSystem shuffled = RandomSystem(n, variant, true);
        EXPECT_EQ(shuffled.X, system.X);
        TMatrix reordered = MatrixOf(shuffled);
        TVector b = VectorOf(shuffled.B);
        const TEquationOrder order = DominantOrder(reordered, n);
        if (n == 1) {
            EXPECT_EQ(order.Kind, TEquationOrder::TKind::AlreadyDominant);
            continue;
        }
        // From order 2 up the shuffle must really move an equation, or the kind would be
        // AlreadyDominant.
        ASSERT_EQ(order.Kind, TEquationOrder::TKind::Found);
        ApplyOrder(order.Rows, reordered, b);
        // Only one coefficient of a column can exceed the sum of the others, so a single order is
        // dominant and exact equality can be asked.
        for (int i = 1; i <= n; ++i) {
            EXPECT_EQ(b[i], system.B[i - 1]);
            for (int j = 1; j <= n; ++j) EXPECT_EQ(reordered[i][j], system.A[i - 1][j - 1]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RandomSystem, RandomSystemOrders, testing::Values(1, 2, 3, 4, 7, 20, 50));

}  // namespace
