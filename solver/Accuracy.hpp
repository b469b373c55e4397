// How close a solve came to the solution, as far as its history, its table and the system tell.
#pragma once

#include <optional>
#include <vector>

#include "solver/ConvergenceFigures.hpp"
#include "solver/ConvergenceHistory.hpp"
#include "solver/IterationTable.hpp"
#include "solver/SystemArrays.hpp"

struct TAccuracy {
    // From the largest changes: none before two sweeps.
    std::optional<TObservedRate> Rate;
    // rate / (1 − rate) × the last change, an estimate: none without a rate below 1.
    std::optional<long double> Estimate;
    // The four below are of the last complete approximation, and none is told after an
    // arithmetic error: the sweep it broke off left the solve's x half way.
    std::optional<long double> Residual;
    // The lower bound of the error that the residual implies, 0 where nothing can be said.
    std::optional<long double> ImpliedError;
    // The columns' largest off-diagonal share, when every column is strictly dominant, rounded
    // to nearest as the figures show it; the guaranteed bound weighs the columns again,
    // rounded outwards.
    std::optional<long double> Q1;
    // An upper bound of each unknown's error (ComponentErrors), x1's first, and the largest of
    // them; they need the approximation the last sweep began from, and come only with Q1.
    std::vector<long double> Bounds;
    std::optional<long double> GuaranteedBound;
    // The columns that pass the dominance test only with equality, decided exactly; where there
    // are any, the test does not guarantee that the iteration converges.
    std::vector<int> EqualColumns;

    // The guaranteed bound, if any, above the precision: the solution may be further from the
    // exact one than the precision although the changes passed below it.
    bool BoundAbove(long double eps) const;
};

// Of the table's last complete sweep, with the one before it when the table kept it, on the
// system A·x = B that was solved (of the table's order).
TAccuracy Accuracy(const TConvergenceHistory& history, const TIterationTable& table,
                   const TMatrix& A, const TVector& B);
