#include <cstdint>
#include <deque>
#include <ostream>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Float80.hpp"
#include "solver/ConvergenceHistory.hpp"
#include "solver/SimpleIt.hpp"
#include "tests/solver/HistoryCheck.hpp"
#include "tests/solver/ReferenceIteration.hpp"
#include "tests/solver/Systems.hpp"

// How each kind of system ends, checked against the row-by-row loop: a solve stops on a
// repeated approximation only when the loop really comes back to it, bit for bit, and never
// reaches the precision on the way; every other end is the one the loop reaches.
namespace {

enum class TOutcome { Converged, Cycle, SweepLimit, Overflow };

struct TSystemCase {
    const char* Name;
    TMatrix A;
    TVector B;
    int N;
    long double Eps;
    TOutcome Outcome;
    int K;
    int Period = 0;  // for a cycle: the approximation after K sweeps is the one after K - Period
};

void PrintTo(const TSystemCase& c, std::ostream* os) {
    *os << c.Name;
}

TSystemCase Case(const char* name, const std::vector<std::vector<long double>>& a,
                 const std::vector<long double>& b, long double eps, TOutcome outcome, int k,
                 int period = 0) {
    return {name, MatrixOf(a), VectorOf(b), int(b.size()), eps, outcome, k, period};
}

TSystemCase Case(const char* name, const TMatrix& a, const TVector& b, int n, long double eps,
                 TOutcome outcome, int k, int period = 0) {
    return {name, a, b, n, eps, outcome, k, period};
}

// Diagonal d, every other coefficient 1, every right-hand side b.
TMatrix DiagonalAndOnes(int n, long double d) {
    TMatrix a{};
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) a[i][j] = i == j ? d : 1;
    return a;
}

TVector All(int n, long double b) {
    TVector v{};
    for (int i = 1; i <= n; ++i) v[i] = b;
    return v;
}

// Whole coefficients from -9 to 9, drawn with a fixed seed, each diagonal element seven times
// the sum of its column's other magnitudes: dominant by columns and quick to settle.
TMatrix DrawnColumnDominant(unsigned seed) {
    std::mt19937 random(seed);
    TMatrix a{};
    for (int i = 1; i <= MaxOrder; ++i)
        for (int j = 1; j <= MaxOrder; ++j)
            if (i != j) a[i][j] = int(random() % 19) - 9;
    for (int j = 1; j <= MaxOrder; ++j) {
        long double column = 0;
        for (int i = 1; i <= MaxOrder; ++i)
            if (i != j) column += std::fabs(a[i][j]);
        a[j][j] = 7 * column;
    }
    return a;
}

// x(i) becomes b(i) + x(i + 1), x(n) becomes b(n) + x(1): the values move round the n
// equations, each adding its b, and come back after n sweeps as the b sum to 0. It passes the
// column test with equality.
TSystemCase Rotation(const char* name, int n) {
    TMatrix a{};
    TVector b{};
    for (int i = 1; i <= n; ++i) {
        a[i][i] = 1;
        a[i][i % n + 1] = -1;
        b[i] = i < n ? i : -n * (n - 1) / 2;
    }
    return Case(name, a, b, n, 0.5L, TOutcome::Cycle, 0, n);
}

std::vector<TSystemCase> Cases() {
    TSystemCase rotation5 = Rotation("RotationOfFive", 5);
    rotation5.K = 12;
    TSystemCase rotation50 = Rotation("RotationOfFifty", MaxOrder);
    rotation50.K = 113;
    return {
        Case("DiagonalOf49AndOnes", DiagonalAndOnes(MaxOrder, 49), All(MaxOrder, 3), MaxOrder, 1,
             TOutcome::Cycle, 5, 2),
        Case("AllOnesAtOrderTwo", {{1, 1}, {1, 1}}, {3, 3}, 1, TOutcome::Cycle, 3, 2),
        // Far below what 80 bits resolve at a solution near 1e18: the last bits flicker.
        Case("ColumnDominantFarBelowResolution", DrawnColumnDominant(202), All(MaxOrder, 1e20L),
             MaxOrder, 1e-30L, TOutcome::Cycle, 17, 2),
        Case("ColumnDominantFlickeringInFour", DrawnColumnDominant(106), All(MaxOrder, 1e20L),
             MaxOrder, 1e-30L, TOutcome::Cycle, 19, 4),
        rotation5,
        rotation50,
        // Far below what 80 bits resolve: the cycle begins only at sweep 605115, after the
        // last power of two below the sweep limit.
        Case("CycleBeginningLate", {{14000, -13999}, {13999, 14000}}, {1, 7}, 1e-25L,
             TOutcome::Cycle, 762147, 4),
        // With a precision of 0 even an exact solution repeats itself.
        Case("SettledWithZeroPrecision", {{4}}, {8}, 0, TOutcome::Cycle, 2, 1),
        Case("SlowChainSettledWithZeroPrecision", Chain(), All(MaxOrder, 1), MaxOrder, 0,
             TOutcome::Cycle, 32768, 1),
        // -0 - (+0 · x) is -0 and -0 - (-0 · x) is +0, so each x is the other's zero with the
        // sign turned: (-0, -0) and (+0, +0) take turns, equal in value but not in bits.
        Case("ZerosTurningTheirSign", {{1, 0}, {0, 1}}, {-0.0L, -0.0L}, 0, TOutcome::Cycle, 3, 2),
        Case("EmptyWithZeroPrecision", TMatrix{}, TVector{}, 0, 0, TOutcome::Cycle, 1, 1),
        Case("SlowChain", Chain(), All(MaxOrder, 1), MaxOrder, 1e-12L, TOutcome::Converged, 14316),
        Case("SettlingExactlyInTheSecondSweep", {{4}}, {8}, 0.001L, TOutcome::Converged, 2),
        Case("StartingAtTheSolution", {{10, 1}, {2, 10}}, {11, 12}, 1e-30L, TOutcome::Converged, 1),
        // x(1) and x(2) each become 1 + the other: both grow by 1 a sweep and never repeat.
        Case("DriftingForEver", {{1, -1}, {-1, 1}}, {1, 1}, 1, TOutcome::SweepLimit, MaxSweeps),
        // x doubles and adds 1 each sweep until it leaves the 80-bit range.
        Case("Overflowing", {{1, -2}, {-2, 1}}, {1, 1}, 1, TOutcome::Overflow, 16382),
    };
}

TOutcome Solve(const TSystemCase& c, TVector& x, int& k, TConvergenceHistory* history = nullptr) {
    try {
        if (history)
            SimpleIteration(c.A, c.B, c.N, c.Eps, x, k, {}, *history);
        else
            SimpleIteration(c.A, c.B, c.N, c.Eps, x, k);
        return TOutcome::Converged;
    } catch (const EIterationStopped& stopped) {
        EXPECT_EQ(k, stopped.Sweeps());
        EXPECT_NE(TSolveEnd::Cancelled, stopped.End());
        return stopped.End() == TSolveEnd::Cycle ? TOutcome::Cycle : TOutcome::SweepLimit;
    } catch (const EOverflow&) {
        return TOutcome::Overflow;
    }
}

class Systems : public testing::TestWithParam<TSystemCase> {};

TEST_P(Systems, EndAsTheRowByRowLoopShows) {
    const TSystemCase& c = GetParam();
    TVector x{};
    int k = -1;
    ASSERT_EQ(c.Outcome, Solve(c, x, k));
    ASSERT_EQ(c.K, k);
    if (c.Outcome == TOutcome::Overflow) return;  // the loop checks no errors

    // The loop's last Period + 1 approximations, the newest at the back.
    std::deque<TVector> recent;
    TVector expected{};
    for (int i = 1; i <= c.N; ++i) expected[i] = 1;
    recent.push_back(expected);
    for (int sweep = 1; sweep <= c.K; ++sweep) {
        const long double max = ReferenceSweep(c.A, c.B, c.N, expected);
        const bool last = sweep == c.K;
        ASSERT_EQ(last && c.Outcome == TOutcome::Converged, c.Eps > max) << "sweep " << sweep;
        recent.push_back(expected);
        if (int(recent.size()) > c.Period + 1) recent.pop_front();
    }
    ExpectSameBits(expected, x);
    if (c.Outcome != TOutcome::Cycle) return;
    auto same = [&](const TVector& earlier) {
        for (int i = 1; i <= MaxOrder; ++i)
            if (!SameBits(earlier[i], expected[i])) return false;
        return true;
    };
    EXPECT_TRUE(same(recent.front())) << "no repeat of " << c.Period << " sweeps back";
    for (std::size_t q = 1; q + 1 < recent.size(); ++q)
        EXPECT_FALSE(same(recent[q])) << "a shorter cycle: " << c.Period - q << " sweeps";
}

// Whatever the end, the overflow included, a history changes neither the approximation nor the
// sweep count, and it ends at the last completed sweep.
TEST_P(Systems, EndTheSameWithAHistoryUpToTheLastSweep) {
    const TSystemCase& c = GetParam();
    TVector plain{}, recorded{};
    int plainK = -1, recordedK = -1;
    TConvergenceHistory history;
    ASSERT_EQ(c.Outcome, Solve(c, recorded, recordedK, &history));
    ASSERT_EQ(c.Outcome, Solve(c, plain, plainK));
    EXPECT_EQ(c.K, recordedK);
    EXPECT_EQ(plainK, recordedK);
    ExpectSameBits(plain, recorded);
    ExpectHistoryEndsAtSweep(history, c.A, c.B, c.N, recordedK);
}

INSTANTIATE_TEST_SUITE_P(SimpleIteration, Systems, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TSystemCase>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
