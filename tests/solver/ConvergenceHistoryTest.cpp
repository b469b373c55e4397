#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "solver/ConvergenceHistory.hpp"
#include "solver/IterationTable.hpp"
#include "solver/SimpleIt.hpp"
#include "tests/solver/Systems.hpp"

namespace {

// A change that tells its sweep: a point whose change is not its own sweep's shows.
long double ChangeOf(int sweep) {
    return 1.0L / sweep;
}

void ExpectSameChange(long double expected, long double actual) {
    EXPECT_TRUE(SameBits(expected, actual)) << "expected " << expected << ", got " << actual;
}

// At most Capacity points, from sweep 1 at an even spacing, a power of two; the last sweep
// closes them, nearer than the spacing unless it fell on the spacing itself.
void ExpectEvenlyThinned(const std::vector<TChangePoint>& points, int lastSweep) {
    ASSERT_FALSE(points.empty());
    EXPECT_LE(points.size(), std::size_t(TConvergenceHistory::Capacity));
    EXPECT_EQ(1, points.front().Sweep);
    EXPECT_EQ(lastSweep, points.back().Sweep);
    if (points.size() < 2) return;
    const int spacing = points[1].Sweep - points[0].Sweep;
    EXPECT_GT(spacing, 0);
    EXPECT_EQ(0, spacing & (spacing - 1)) << "spacing " << spacing;
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        ASSERT_EQ(spacing, points[i].Sweep - points[i - 1].Sweep) << "point " << i;
    const int lastGap = points.back().Sweep - points[points.size() - 2].Sweep;
    EXPECT_GT(lastGap, 0);
    EXPECT_LE(lastGap, spacing);
}

class Runs : public testing::TestWithParam<int> {};

TEST_P(Runs, KeepEverySweepOfAShortRunAndThinALongOneEvenly) {
    const int sweeps = GetParam();
    TConvergenceHistory history;
    for (int sweep = 1; sweep <= sweeps; ++sweep) history.Record(sweep, ChangeOf(sweep));

    const std::vector<TChangePoint> points = history.Points();
    ExpectEvenlyThinned(points, sweeps);
    for (const TChangePoint& point : points) ExpectSameChange(ChangeOf(point.Sweep), point.Change);
    if (sweeps < TConvergenceHistory::Capacity)
        EXPECT_EQ(std::size_t(sweeps), points.size());
    else  // thinned no more than once too often
        EXPECT_GT(points.size(), std::size_t(TConvergenceHistory::Capacity / 2));
    EXPECT_EQ(sweeps, history.Last().Sweep);
    ExpectSameChange(ChangeOf(sweeps), history.Last().Change);
}

// Around the first thinnings (at 4096 and 8191 kept sweeps) and far beyond them.
INSTANTIATE_TEST_SUITE_P(ConvergenceHistory, Runs,
                         testing::Values(1, 2, 3, 4095, 4096, 4097, 4098, 8190, 8191, 8192, 8193,
                                         12289, 100'000, MaxSweeps),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Sweeps";
                         });

TEST(ConvergenceHistory, HoldsNothingBeforeTheFirstSweep) {
    TConvergenceHistory history;
    EXPECT_TRUE(history.Points().empty());
    EXPECT_EQ(0, history.Last().Sweep);
    EXPECT_EQ(0, history.Last().Change);
}

TEST(ConvergenceHistory, StartsAfreshOnClear) {
    TConvergenceHistory history;
    for (int sweep = 1; sweep <= 10'000; ++sweep) history.Record(sweep, ChangeOf(sweep));
    history.Clear();
    EXPECT_TRUE(history.Points().empty());
    EXPECT_EQ(0, history.Last().Sweep);
    for (int sweep = 1; sweep <= 3; ++sweep) history.Record(sweep, ChangeOf(sweep));
    const std::vector<TChangePoint> points = history.Points();
    ASSERT_EQ(3u, points.size());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(i + 1, points[i].Sweep);
}

// A history follows the last solve: even one refused for its order shows nothing older.
TEST(ConvergenceHistory, OfASolveHoldsNothingOfAnEarlierOne) {
    TConvergenceHistory history;
    for (int sweep = 1; sweep <= 10'000; ++sweep) history.Record(sweep, 7);
    TIterationTable table;
    TVector x{};
    int k = 0;
    SimpleIteration(MatrixOf({{4}}), VectorOf({8}), 1, 0.001L, x, k, {}, history, table);
    const std::vector<TChangePoint> points = history.Points();
    ASSERT_EQ(2u, points.size());
    EXPECT_EQ(1, points[0].Sweep);
    EXPECT_EQ(1, points[0].Change);
    EXPECT_EQ(2, points[1].Sweep);
    EXPECT_EQ(0, points[1].Change);

    EXPECT_THROW(SimpleIteration(TMatrix{}, TVector{}, MaxOrder + 1, 1, x, k, {}, history, table),
                 std::out_of_range);
    EXPECT_TRUE(history.Points().empty());
    EXPECT_EQ(0, history.Last().Sweep);
}

// x(1) and x(2) each become 1 + the other: a change of 1 every sweep up to the sweep limit.
TEST(ConvergenceHistory, StaysBoundedAndEvenOverASolveToTheSweepLimit) {
    TConvergenceHistory history;
    TIterationTable table;
    TVector x{};
    int k = 0;
    EXPECT_THROW(SimpleIteration(MatrixOf({{1, -1}, {-1, 1}}), VectorOf({1, 1}), 2, 1, x, k, {},
                                 history, table),
                 EIterationStopped);
    const std::vector<TChangePoint> points = history.Points();
    ExpectEvenlyThinned(points, MaxSweeps);
    for (const TChangePoint& point : points) ASSERT_EQ(1, point.Change) << point.Sweep;
}

}  // namespace
