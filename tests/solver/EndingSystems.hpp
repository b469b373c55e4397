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

// The solve, recording into the history and the table when given, the observer cancelling at
// CancelAt.
inline TSolveEnd SolveToItsEnd(const TEndingSystem& c, TVector& x, int& k,
                               TConvergenceHistory* history = nullptr,
                               TIterationTable* table = nullptr) {
    const TProgressObserver stop = [&c](int sweep, long double) {
        return c.CancelAt == 0 || sweep < c.CancelAt;
    };
    return EndOfSolve(
        [&] {
            if (history && table)
                SimpleIteration(c.A, c.B, c.N, c.Eps, x, k, stop, *history, *table);
            else
                SimpleIteration(c.A, c.B, c.N, c.Eps, x, k, stop);
        },
        k);
}

// The solve with its history and its table recorded, and how it ended.
struct TRecordedSolve {
    TConvergenceHistory History;
    TIterationTable Table;
    TVector X{};
    int K = -1;
    TSolveEnd End = TSolveEnd::Reached;
};

inline TRecordedSolve SolveRecorded(const TEndingSystem& c) {
    TRecordedSolve solve;
    solve.End = SolveToItsEnd(c, solve.X, solve.K, &solve.History, &solve.Table);
    return solve;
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

// x(i) becomes b(i) + x(i + 1), the last x of the block b(last) + x(first): the values move
// round the block's equations, each adding its b, and come back after as many sweeps as the
// block has equations, as the b sum to 0. It passes the column test with equality.
inline void PlaceRotation(TMatrix& a, TVector& b, int first, int length) {
    for (int k = 0; k < length; ++k) {
        const int i = first + k;
        a[i][i] = 1;
        a[i][first + (k + 1) % length] = -1;
        b[i] = k + 1 < length ? k + 1 : -length * (length - 1) / 2;
    }
}

inline TEndingSystem Rotation(const char* name, int n, int k) {
    TMatrix a{};
    TVector b{};
    PlaceRotation(a, b, 1, n);
    return {name, a, b, n, 0.5L, TSolveEnd::Cycle, k, n};
}

// Rotations of 2, 3, 5, 7, 11 and 13 equations, 41 in all: the whole comes back to the start
// after 2·3·5·7·11·13 = 30030 sweeps, and no sooner. With Settling, two more equations
// [[d, 1 − d], [1 − d, d]] that contract by (d − 1)/d a sweep only and settle on their
// solution late: the first repeat begins there.
struct TLateSettling {
    long double d, b1, b2;
};

inline TEndingSystem Rotations(const char* name, int k, const TLateSettling* settling = nullptr) {
    TMatrix a{};
    TVector b{};
    int n = 0;
    for (int length : {2, 3, 5, 7, 11, 13}) {
        PlaceRotation(a, b, n + 1, length);
        n += length;
    }
    if (settling) {
        a[n + 1][n + 1] = a[n + 2][n + 2] = settling->d;
        a[n + 1][n + 2] = a[n + 2][n + 1] = 1 - settling->d;
        b[n + 1] = settling->b1;
        b[n + 2] = settling->b2;
        n += 2;
    }
    return {name, a, b, n, 0.5L, TSolveEnd::Cycle, k, 30030};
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
         TSolveEnd::Cycle, 4, 2},
        Case("AllOnesAtOrderTwo", {{1, 1}, {1, 1}}, {3, 3}, 1, TSolveEnd::Cycle, 3, 2),
        // Far below what 80 bits resolve at a solution near 1e18: the last bits flicker.
        {"ColumnDominantFarBelowResolution", DrawnColumnDominant(202), All(MaxOrder, 1e20L),
         MaxOrder, 1e-30L, TSolveEnd::Cycle, 16, 2},
        {"ColumnDominantFlickeringInFour", DrawnColumnDominant(106), All(MaxOrder, 1e20L), MaxOrder,
         1e-30L, TSolveEnd::Cycle, 19, 4},
        Rotation("RotationOfFive", 5, 8),
        Rotation("RotationOfFifty", MaxOrder, 65),
        // A period longer than any wait of a power of two below it leaves room for.
        Rotations("RotationsOfThirtyThousandSweeps", 38939),
        // Far below what 80 bits resolve: the cycle begins only at sweep 605115, after the
        // last power of two below the sweep limit, and returns first at sweep 605119.
        Case("CycleBeginningLate", {{14000, -13999}, {13999, 14000}}, {1, 7}, 1e-25L,
             TSolveEnd::Cycle, 605122, 4),
        // With a precision of 0 even an exact solution repeats itself.
        Case("SettledWithZeroPrecision", {{4}}, {8}, 0, TSolveEnd::Cycle, 2, 1),
        {"SlowChainSettledWithZeroPrecision", Chain(), onesToFifty, MaxOrder, 0, TSolveEnd::Cycle,
         20440, 1},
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

// A repeat of 30030 sweeps that begins at sweep 910922, when the two settling equations have
// settled: their first return is at sweep 940952, and the sweep limit leaves room for one more
// period. A million sweeps at order 43, so only the cycle test runs it.
inline std::vector<TEndingSystem> LateRepeats() {
    static const ending_systems::TLateSettling settling{26700, 3, 5};
    return {ending_systems::Rotations("RepeatBeginningLateAndRunningLong", 951489, &settling)};
}
