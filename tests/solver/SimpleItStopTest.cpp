/*
 * Runs small systems whose iterates can be worked out by hand, and one slow one, to pin down how a
 * solve ends when it is stopped from outside the precision test. The stop arrives as an exception,
 * which StoppedBy turns into a value, while x and k keep what the solve had reached. The tests
 * then compare the kind of stop, the sweep count and the approximation. The convergent solves are
 * checked against the reference loop or against an unobserved run.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "solver/ConvergenceHistory.hpp"
#include "solver/IterationTable.hpp"
#include "solver/SimpleIt.hpp"
#include "tests/solver/ReferenceIteration.hpp"
#include "tests/solver/Systems.hpp"

namespace {

// Passes the column test with equality; each x becomes 1 + the other, so both grow by 1 a
// sweep and never come back to an earlier value.
const TMatrix Drifting = MatrixOf({{1, -1}, {-1, 1}});
const TVector DriftingB = VectorOf({1, 1});

// Both unknowns start at 1, so sweep 1 gives 2 and sweep 2 gives 3; these whole numbers are exact,
// which lets the tests compare with equality.
long double DriftingValueAfter(int sweeps) {
    return 1 + sweeps;
}

EIterationStopped StoppedBy(const TMatrix& a, const TVector& b, int n, long double eps, TVector& x,
                            int& k, const TProgressObserver& progress = {}) {
    try {
        SimpleIteration(a, b, n, eps, x, k, progress);
    } catch (const EIterationStopped& e) {
        return e;
    }
    // A non-void function cannot use a fatal assertion, so the failure is recorded and a stop with
    // the impossible count -1 is returned.
    ADD_FAILURE() << "the iteration ended by itself";
    return EIterationStopped(TSolveEnd::SweepLimit, -1);
}

TEST(SweepLimit, EndsAnIterationThatNeverSettles) {
    TVector x{};
    int k = 0;
    // Each sweep changes x by exactly 1, and a precision of 1 is reached only by a smaller change.
    const EIterationStopped e = StoppedBy(Drifting, DriftingB, 2, 1, x, k);
    EXPECT_EQ(TSolveEnd::SweepLimit, e.End());
    EXPECT_EQ(MaxSweeps, e.Sweeps());
    EXPECT_EQ(MaxSweeps, k);
    EXPECT_EQ(DriftingValueAfter(MaxSweeps), x[1]);
    EXPECT_EQ(DriftingValueAfter(MaxSweeps), x[2]);
}

// Nothing changes at order zero, so the first sweep already repeats the start.
TEST(Repeat, EndsAZeroPrecisionAtOrderZero) {
    TVector x = VectorOf({}, 7);
    int k = 0;
    const EIterationStopped e = StoppedBy(TMatrix{}, TVector{}, 0, 0, x, k);
    EXPECT_EQ(TSolveEnd::Cycle, e.End());
    EXPECT_EQ(1, k);
    ExpectSameBits(VectorOf({}, 7), x);
}

TEST(Repeat, IsToldApartFromTheOtherStops) {
    TVector x{};
    int k = 0;
    // Each x becomes 3 minus the other: 1, 2, 1, 2. Sweep 2 is back at the start, and the stop
    // comes at sweep 3, which equals sweep 1.
    const EIterationStopped e = StoppedBy(MatrixOf({{1, 1}, {1, 1}}), VectorOf({3, 3}), 2, 1, x, k);
    EXPECT_EQ(TSolveEnd::Cycle, e.End());
    EXPECT_EQ(3, e.Sweeps());
}

TEST(SweepLimit, LeavesRoomForASlowButConvergentSystem) {
    TVector x{}, expected{};
    int k = 0, expectedK = 0;
    const TVector b = VectorOf(std::vector<long double>(MaxOrder, 1));
    SimpleIteration(Chain(), b, MaxOrder, 1e-12L, x, k);
    ReferenceIteration(Chain(), b, MaxOrder, 1e-12L, expected, expectedK, MaxSweeps);
    // Makes sure the system really is slow; a quick one would prove nothing about the limit.
    EXPECT_GT(k, 10 * ProgressInterval);
    EXPECT_EQ(expectedK, k);
    ExpectSameBits(expected, x);
}

TEST(ProgressObserver, HearsEveryIntervalAndStopsOnRequest) {
    std::vector<std::pair<int, long double>> heard;
    const auto observer = [&](int k, long double max) {
        heard.emplace_back(k, max);
        // False asks for the stop; the third call is recorded before it answers so, hence three
        // entries.
        return k < 3 * ProgressInterval;
    };
    TVector x{};
    int k = 0;
    const EIterationStopped e = StoppedBy(Drifting, DriftingB, 2, 0.5L, x, k, observer);
    EXPECT_EQ(TSolveEnd::Cancelled, e.End());
    EXPECT_EQ(3 * ProgressInterval, e.Sweeps());
    EXPECT_EQ(3 * ProgressInterval, k);
    EXPECT_EQ(DriftingValueAfter(k), x[1]);
    const std::vector<std::pair<int, long double>> expected{
        {ProgressInterval, 1}, {2 * ProgressInterval, 1}, {3 * ProgressInterval, 1}};
    EXPECT_EQ(expected, heard);
}

TEST(ProgressObserver, StopsASolveWithItsLastSweepInTheHistory) {
    TConvergenceHistory history;
    TIterationTable table;
    TVector x{};
    int k = 0;
    try {
        SimpleIteration(
            Drifting, DriftingB, 2, 0.5L, x, k,
            [](int sweep, long double) { return sweep < 3 * ProgressInterval; }, history, table);
        ADD_FAILURE() << "the iteration ended by itself";
    } catch (const EIterationStopped& e) {
        EXPECT_EQ(TSolveEnd::Cancelled, e.End());
    }
    ASSERT_EQ(3 * ProgressInterval, k);
    EXPECT_EQ(3 * ProgressInterval, history.Last().Sweep);
    EXPECT_EQ(1, history.Last().Change);
    EXPECT_EQ(DriftingValueAfter(k), x[1]);
}

TEST(ProgressObserver, ChangesNothingInAConvergingSolve) {
    const TVector b = VectorOf(std::vector<long double>(MaxOrder, 1));
    TVector watched{}, unwatched{};
    int watchedK = 0, unwatchedK = 0, calls = 0;
    SimpleIteration(Chain(), b, MaxOrder, 1e-9L, watched, watchedK, [&](int, long double) {
        ++calls;
        return true;
    });
    SimpleIteration(Chain(), b, MaxOrder, 1e-9L, unwatched, unwatchedK);
    EXPECT_EQ(unwatchedK, watchedK);
    // The sweep that reaches the precision is not announced: with an interval of 100, ending at
    // sweep 300 would give 2 calls.
    EXPECT_EQ((watchedK - 1) / ProgressInterval, calls);
    ExpectSameBits(unwatched, watched);
}

}  // namespace
