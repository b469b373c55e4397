#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Float80.hpp"
#include "solver/ConvergenceHistory.hpp"
#include "solver/IterationTable.hpp"
#include "solver/SimpleIt.hpp"
#include "tests/solver/EndingSystems.hpp"
#include "tests/solver/ReferenceIteration.hpp"
#include "tests/solver/Systems.hpp"

// The table of iterations kept by the solver, against the hand computation and the row-by-row
// loop, for every way a solve ends.
namespace {

// 4x + y = 9, 2x + 5y = 13 from (1, 1), as a student works it by hand: (2; 2,2), (1,7; 1,8),
// (1,8; 1,92), … shrinking by 0,3 a sweep towards (16/9; 17/9), below 0,001 at sweep 8.
TEST(IterationTable, HoldsTheHandComputedSweepsOfASmallSystem) {
    TConvergenceHistory history;
    TIterationTable table;
    TVector x{};
    int k = 0;
    SimpleIteration(MatrixOf({{4, 1}, {2, 5}}), VectorOf({9, 13}), 2, 0.001L, x, k, {}, history,
                    table);
    ASSERT_EQ(8, table.LastSweep());
    EXPECT_EQ(8, table.KeptSweeps());
    EXPECT_EQ(0, table.LeftOut());
    EXPECT_FALSE(table.NextSweepFailed());

    struct TRow {
        long double X1, X2, Change;
    };
    // Exact decimals; the 80-bit values may differ from them by a rounding or two.
    const std::vector<TRow> byHand = {
        {1, 1, 0}, {2, 2.2L, 1.2L}, {1.7L, 1.8L, 0.4L}, {1.8L, 1.92L, 0.12L}};
    for (int sweep = 0; sweep < int(byHand.size()); ++sweep) {
        const long double* row = table.Approximation(sweep);
        EXPECT_NEAR(byHand[sweep].X1, row[0], 1e-17L) << "sweep " << sweep;
        EXPECT_NEAR(byHand[sweep].X2, row[1], 1e-17L) << "sweep " << sweep;
        if (sweep > 0) {
            EXPECT_NEAR(byHand[sweep].Change, table.Change(sweep), 1e-17L) << "sweep " << sweep;
        }
    }
    EXPECT_TRUE(SameBits(x[1], table.Approximation(8)[0]));
    EXPECT_TRUE(SameBits(x[2], table.Approximation(8)[1]));
    EXPECT_NEAR(0.0004L, table.Change(8), 1e-17L);
}

class Ends : public testing::TestWithParam<TEndingSystem> {};

// Every kept row is the loop's approximation bit for bit, and the last row is the last complete
// sweep.
TEST_P(Ends, KeepTheFirstSweepsAndTheLastCompleteOne) {
    const TEndingSystem& c = GetParam();
    const auto [history, table, x, k, end] = SolveRecorded(c);
    ASSERT_EQ(c.End, end);
    ASSERT_EQ(c.K, k);

    const int last = k;
    ASSERT_EQ(c.N, table.Order());
    ASSERT_EQ(last, table.LastSweep());
    EXPECT_EQ(std::min(last, TIterationTable::FirstSweeps), table.KeptSweeps());
    EXPECT_EQ(std::max(0, last - TIterationTable::FirstSweeps - 1), table.LeftOut());
    EXPECT_EQ(c.End == TSolveEnd::ArithmeticError, table.NextSweepFailed());
    // The sweep before the last, for the figures; an error leaves it unknown.
    const std::optional<TVector> before = table.BeforeLast();
    EXPECT_EQ(c.End != TSolveEnd::ArithmeticError || last <= TIterationTable::FirstSweeps + 1,
              before.has_value());

    TVector loop{};
    for (int i = 1; i <= c.N; ++i) loop[i] = 1;
    for (int sweep = 0; sweep <= last; ++sweep) {
        const long double change = sweep == 0 ? 0 : ReferenceSweep(c.A, c.B, c.N, loop);
        if (!table.Holds(sweep)) continue;
        const long double* row = table.Approximation(sweep);
        for (int i = 1; i <= c.N; ++i)
            ASSERT_TRUE(SameBits(loop[i], row[i - 1])) << "sweep " << sweep << ", x" << i;
        ASSERT_TRUE(SameBits(loop, table.After(sweep))) << "sweep " << sweep;
        if (sweep == last - 1) {
            ASSERT_TRUE(before && SameBits(loop, *before));
        }
        // The sweep before the last keeps its approximation only.
        if (sweep > 0 && (sweep <= table.KeptSweeps() || sweep == last)) {
            ASSERT_TRUE(SameBits(change, table.Change(sweep))) << "sweep " << sweep;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(IterationTable, Ends, testing::ValuesIn(EndingSystems()),
                         [](const testing::TestParamInfo<TEndingSystem>& info) {
                             return std::string(info.param.Name);
                         });

TEST(IterationTable, StartsAfreshWithEverySolve) {
    TConvergenceHistory history;
    TIterationTable table;
    TVector x{};
    int k = 0;
    EXPECT_THROW(SimpleIteration(MatrixOf({{1, -1}, {-1, 1}}), VectorOf({1, 1}), 2, 1, x, k, {},
                                 history, table),
                 EIterationStopped);
    EXPECT_THROW(SimpleIteration(MatrixOf({{1, -2}, {-2, 1}}), VectorOf({1, 1}), 2, 1, x, k, {},
                                 history, table),
                 EOverflow);
    SimpleIteration(MatrixOf({{4}}), VectorOf({8}), 1, 0.5L, x, k, {}, history, table);
    EXPECT_EQ(1, table.Order());
    EXPECT_EQ(2, table.LastSweep());
    EXPECT_EQ(0, table.LeftOut());
    EXPECT_FALSE(table.NextSweepFailed());
    EXPECT_EQ(1, table.Approximation(0)[0]);
    EXPECT_EQ(2, table.Approximation(1)[0]);
    EXPECT_EQ(2, table.Approximation(2)[0]);
    EXPECT_EQ(0, table.Change(2));
}

}  // namespace
