#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Float80.hpp"
#include "solver/ConvergenceHistory.hpp"
#include "solver/IterationTable.hpp"
#include "solver/SimpleIt.hpp"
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

struct TTableCase {
    const char* Name;
    TMatrix A;
    TVector B;
    int N;
    long double Eps;
    int CancelAt;  // the observer asks to stop at this sweep; 0: never
    TSolveEnd End;
    int K;
};

void PrintTo(const TTableCase& c, std::ostream* os) {
    *os << c.Name;
}

std::vector<TTableCase> Cases() {
    const TMatrix drifting = MatrixOf({{1, -1}, {-1, 1}});
    const TVector ones = VectorOf({1, 1});
    return {
        {"ShortAndReached", MatrixOf({{10, 1}, {2, 10}}), VectorOf({3, 5}), 2, 1e-15L, 0,
         TSolveEnd::Reached, 19},
        {"ExactlyTheFirstSweeps", drifting, ones, 2, 1, TIterationTable::FirstSweeps,
         TSolveEnd::Cancelled, TIterationTable::FirstSweeps},
        {"CancelledLongAfter", drifting, ones, 2, 1, 3000, TSolveEnd::Cancelled, 3000},
        {"AtTheSweepLimit", drifting, ones, 2, 1, 0, TSolveEnd::SweepLimit, MaxSweeps},
        // x doubles and adds 1 each sweep until it leaves the 80-bit range.
        {"OverflowLongAfter", MatrixOf({{1, -2}, {-2, 1}}), ones, 2, 1, 0,
         TSolveEnd::ArithmeticError, 16382},
        // 1 + 1E4000 is fine, its square is not.
        {"OverflowInTheSecondSweep", MatrixOf({{1, -1E4000L}, {-1E4000L, 1}}), ones, 2, 1, 0,
         TSolveEnd::ArithmeticError, 1},
        {"OrderFiftyReached", Chain(), VectorOf(std::vector<long double>(MaxOrder, 1)), MaxOrder,
         1e-6L, 0, TSolveEnd::Reached, 7038},
    };
}

TSolveEnd Solve(const TTableCase& c, TVector& x, int& k, TConvergenceHistory* history,
                TIterationTable* table) {
    const TProgressObserver stop = [&c](int sweep, long double) {
        return c.CancelAt == 0 || sweep < c.CancelAt;
    };
    return EndOfSolve([&] {
        if (table)
            SimpleIteration(c.A, c.B, c.N, c.Eps, x, k, stop, *history, *table);
        else
            SimpleIteration(c.A, c.B, c.N, c.Eps, x, k, stop);
    });
}

class Ends : public testing::TestWithParam<TTableCase> {};

// Every kept row is the loop's approximation bit for bit; the last row is the last complete
// sweep; nothing of the solve itself changes.
TEST_P(Ends, KeepTheFirstSweepsAndTheLastCompleteOneWithoutChangingTheSolve) {
    const TTableCase& c = GetParam();
    TConvergenceHistory history;
    TIterationTable table;
    TVector plain{}, recorded{};
    int plainK = -1, recordedK = -1;
    ASSERT_EQ(c.End, Solve(c, recorded, recordedK, &history, &table));
    ASSERT_EQ(c.End, Solve(c, plain, plainK, nullptr, nullptr));
    EXPECT_EQ(plainK, recordedK);
    ExpectSameBits(plain, recorded);
    EXPECT_EQ(c.K, recordedK);

    const int last = recordedK;
    ASSERT_EQ(c.N, table.Order());
    ASSERT_EQ(last, table.LastSweep());
    EXPECT_EQ(std::min(last, TIterationTable::FirstSweeps), table.KeptSweeps());
    EXPECT_EQ(std::max(0, last - TIterationTable::FirstSweeps - 1), table.LeftOut());
    EXPECT_EQ(c.End == TSolveEnd::ArithmeticError, table.NextSweepFailed());
    // The sweep before the last, for the figures; an error leaves it unknown.
    EXPECT_EQ(c.End != TSolveEnd::ArithmeticError || last <= TIterationTable::FirstSweeps + 1,
              table.Holds(last - 1));

    TVector x{};
    for (int i = 1; i <= c.N; ++i) x[i] = 1;
    for (int sweep = 0; sweep <= last; ++sweep) {
        const long double change = sweep == 0 ? 0 : ReferenceSweep(c.A, c.B, c.N, x);
        if (!table.Holds(sweep)) continue;
        const long double* row = table.Approximation(sweep);
        for (int i = 1; i <= c.N; ++i)
            ASSERT_TRUE(SameBits(x[i], row[i - 1])) << "sweep " << sweep << ", x" << i;
        // The sweep before the last keeps its approximation only.
        if (sweep > 0 && (sweep <= table.KeptSweeps() || sweep == last)) {
            ASSERT_TRUE(SameBits(change, table.Change(sweep))) << "sweep " << sweep;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(IterationTable, Ends, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TTableCase>& info) {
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
