// How close a solve came to the solution, as far as its history, its table and the system tell.
#pragma once

#include <optional>

#include "solver/ConvergenceFigures.hpp"
#include "solver/ConvergenceHistory.hpp"
#include "solver/IterationTable.hpp"
#include "solver/SimpleIt.hpp"

struct TAccuracy {
    // From the largest changes: none before two sweeps.
    std::optional<TObservedRate> Rate;
    // rate / (1 − rate) × the last change, an estimate: none without a rate below 1.
    std::optional<long double> Estimate;
    // Of the last complete approximation, none of them after an arithmetic error: the sweep it
    // broke off left the solve's x half way, and the figures would describe neither.
    std::optional<long double> Residual;
    // A lower bound of the error, 0 where nothing can be said.
    std::optional<long double> ImpliedError;
    // With every column strictly dominant, rounded to nearest.
    std::optional<long double> Q1;
    // An upper bound of every component's error, directed; needs the approximation the last
    // sweep began from, and Q1, which it always comes with.
    std::optional<long double> GuaranteedBound;
};

// Of the table's last complete sweep, with the one before it when the table kept it, on the
// system A·x = B that was solved (of the table's order).
TAccuracy Accuracy(const TConvergenceHistory& history, const TIterationTable& table,
                   const TMatrix& A, const TVector& B);
