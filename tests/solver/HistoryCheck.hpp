// Checks that a solve's history ends at its last completed sweep, as the row-by-row loop has it.
#pragma once

#include <gtest/gtest.h>

#include "solver/ConvergenceHistory.hpp"
#include "solver/SimpleIt.hpp"
#include "tests/solver/ReferenceIteration.hpp"
#include "tests/solver/Systems.hpp"

// K sweeps of the loop from x = (1, …, 1); the history's last point must be the K-th, with the
// loop's largest change of it bit for bit. No sweep, no point.
inline void ExpectHistoryEndsAtSweep(const TConvergenceHistory& history, const TMatrix& A,
                                     const TVector& B, int N, int K) {
    EXPECT_EQ(K, history.Last().Sweep);
    if (K == 0) {
        EXPECT_TRUE(history.Points().empty());
        return;
    }
    TVector x{};
    for (int i = 1; i <= N; ++i) x[i] = 1;
    long double change = 0;
    for (int sweep = 1; sweep <= K; ++sweep) change = ReferenceSweep(A, B, N, x);
    EXPECT_TRUE(SameBits(change, history.Last().Change))
        << "sweep " << K << ": expected " << change << ", got " << history.Last().Change;
}
