// Systems that end every way a solve can, each with the end and sweep count the row-by-row loop
// shows, for the tests that check how a solve ends and what recording it keeps.
#pragma once

#include <cmath>
#include <ostream>
#include <random>
#include <vector>

#include "solver/ConvergenceHistory.hpp"
#include "solver/IterationTable.hpp"
#include "solver/SimpleIt.hpp"
#include "tests/solver/Systems.hpp"

struct TEndingSystem {
    const char* Name;
    TMatrix A;
    TVector B;
    int N;
    long double Eps;
    TSolveEnd End;
    int K;
    int Period = 0;    // for a cycle: the approximation after K sweeps is the one after K - Period
    int CancelAt = 0;  // the observer asks to stop at this sweep; 0: never
};

inline void PrintTo(const TEndingSystem& c, std::ostream* os) {
    *os << c.Name;
}

// The solve with the given recorders, the observer cancelling at CancelAt.
inline TSolveEnd SolveToItsEnd(const TEndingSystem& c, TVector& x, int& k,
                               TConvergenceHistory* history = nullptr,
                               TIterationTable* table = nullptr) {
    const TProgressObserver stop = [&c](int sweep, long double) {
        return c.CancelAt == 0 || sweep < c.CancelAt;
    };
    return EndOfSolve(
        [&] {
            if (table)
                SimpleIteration(c.A, c.B, c.N, c.Eps, x, k, stop, *history, *table);
            else if (history)
                SimpleIteration(c.A, c.B, c.N, c.Eps, x, k, stop, *history);
            else
                SimpleIteration(c.A, c.B, c.N, c.Eps, x, k, stop);
        },
        k);
}

namespace ending_systems {

inline TEndingSystem Case(const char* name, const std::vector<std::vector<long double>>& a,
                          const std::vector<long double>& b, long double eps, TSolveEnd end, int k,
                          int period = 0) {
    return {name, MatrixOf(a), VectorOf(b), int(b.size()), eps, end, k, period};
}

// Diagonal d, every other coefficient 1.
inline TMatrix DiagonalAndOnes(int n, long double d) {
    TMatrix a{};
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) a[i][j] = i == j ? d : 1;
    return a;
}

inline TVector All(int n, long double b) {
    TVector v{};
    for (int i = 1; i <= n; ++i) v[i] = b;
    return v;
}

// Whole coefficients from -9 to 9, drawn with a fixed seed, each diagonal element seven times
// the sum of its column's other magnitudes: dominant by columns and quick to settle.
inline TMatrix DrawnColumnDominant(unsigned seed) {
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
inline TEndingSystem Rotation(const char* name, int n, int k) {
    TMatrix a{};
    TVector b{};
    for (int i = 1; i <= n; ++i) {
        a[i][i] = 1;
        a[i][i % n + 1] = -1;
        b[i] = i < n ? i : -n * (n - 1) / 2;
    }
    return {name, a, b, n, 0.5L, TSolveEnd::Cycle, k, n};
}

}  // namespace ending_systems

inline std::vector<TEndingSystem> EndingSystems() {
    using namespace ending_systems;
    const TVector onesToFifty = All(MaxOrder, 1);
    // x(1) and x(2) each become 1 + the other: both grow by 1 a sweep and never repeat.
    const std::vector<std::vector<long double>> drifting = {{1, -1}, {-1, 1}};
    TEndingSystem cancelledAtTheFirstSweeps =
        Case("CancelledAtTheTablesFirstSweeps", drifting, {1, 1}, 1, TSolveEnd::Cancelled,
             TIterationTable::FirstSweeps);
    cancelledAtTheFirstSweeps.CancelAt = TIterationTable::FirstSweeps;
    TEndingSystem cancelledLongAfter =
        Case("CancelledLongAfter", drifting, {1, 1}, 1, TSolveEnd::Cancelled, 3000);
    cancelledLongAfter.CancelAt = 3000;
    return {
        {"DiagonalOf49AndOnes", DiagonalAndOnes(MaxOrder, 49), All(MaxOrder, 3), MaxOrder, 1,
         TSolveEnd::Cycle, 5, 2},
        Case("AllOnesAtOrderTwo", {{1, 1}, {1, 1}}, {3, 3}, 1, TSolveEnd::Cycle, 3, 2),
        // Far below what 80 bits resolve at a solution near 1e18: the last bits flicker.
        {"ColumnDominantFarBelowResolution", DrawnColumnDominant(202), All(MaxOrder, 1e20L),
         MaxOrder, 1e-30L, TSolveEnd::Cycle, 17, 2},
        {"ColumnDominantFlickeringInFour", DrawnColumnDominant(106), All(MaxOrder, 1e20L), MaxOrder,
         1e-30L, TSolveEnd::Cycle, 19, 4},
        Rotation("RotationOfFive", 5, 12),
        Rotation("RotationOfFifty", MaxOrder, 113),
        // Far below what 80 bits resolve: the cycle begins only at sweep 605115, after the
        // last power of two below the sweep limit.
        Case("CycleBeginningLate", {{14000, -13999}, {13999, 14000}}, {1, 7}, 1e-25L,
             TSolveEnd::Cycle, 762147, 4),
        // With a precision of 0 even an exact solution repeats itself.
        Case("SettledWithZeroPrecision", {{4}}, {8}, 0, TSolveEnd::Cycle, 2, 1),
        {"SlowChainSettledWithZeroPrecision", Chain(), onesToFifty, MaxOrder, 0, TSolveEnd::Cycle,
         32768, 1},
        // -0 - (+0 · x) is -0 and -0 - (-0 · x) is +0, so each x is the other's zero with the
        // sign turned: (-0, -0) and (+0, +0) take turns, equal in value but not in bits.
        Case("ZerosTurningTheirSign", {{1, 0}, {0, 1}}, {-0.0L, -0.0L}, 0, TSolveEnd::Cycle, 3, 2),
        {"EmptyWithZeroPrecision", TMatrix{}, TVector{}, 0, 0, TSolveEnd::Cycle, 1, 1},
        {"SlowChain", Chain(), onesToFifty, MaxOrder, 1e-12L, TSolveEnd::Reached, 14316},
        {"SlowChainToAMillionth", Chain(), onesToFifty, MaxOrder, 1e-6L, TSolveEnd::Reached, 7038},
        Case("ShortAndReached", {{10, 1}, {2, 10}}, {3, 5}, 1e-15L, TSolveEnd::Reached, 19),
        Case("SettlingExactlyInTheSecondSweep", {{4}}, {8}, 0.001L, TSolveEnd::Reached, 2),
        Case("StartingAtTheSolution", {{10, 1}, {2, 10}}, {11, 12}, 1e-30L, TSolveEnd::Reached, 1),
        Case("DriftingForEver", drifting, {1, 1}, 1, TSolveEnd::SweepLimit, MaxSweeps),
        cancelledAtTheFirstSweeps,
        cancelledLongAfter,
        // x doubles and adds 1 each sweep until it leaves the 80-bit range.
        Case("Overflowing", {{1, -2}, {-2, 1}}, {1, 1}, 1, TSolveEnd::ArithmeticError, 16382),
        // 1 + 1E4000 is fine, its square is not.
        Case("OverflowingInTheSecondSweep", {{1, -1E4000L}, {-1E4000L, 1}}, {1, 1}, 1,
             TSolveEnd::ArithmeticError, 1),
    };
}
