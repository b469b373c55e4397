/*
 * Gathers the accuracy figures of a solve, starting with those that need only the history and the
 * matrix. It returns early, leaving the later fields empty, once what they depend on is missing.
 */
#include "solver/Accuracy.hpp"

#include <algorithm>

#include "solver/ColumnDominance.hpp"

TAccuracy Accuracy(const TConvergenceHistory& history, const TIterationTable& table,
                   const TMatrix& A, const TVector& B) {
    const int N = table.Order();
    TAccuracy accuracy;
    accuracy.EqualColumns = NotStrictlyDominantColumns(A, N);
    accuracy.Rate = ObservedRate(history);
    // A rate of 0.5 with a last change of 0.01 gives 0.5 / 0.5 × 0.01 = 0.01.
    if (accuracy.Rate) accuracy.Estimate = ErrorBound(accuracy.Rate->Rate, history.Last().Change);
    if (table.NextSweepFailed()) return accuracy;
    const TVector X = table.After(table.LastSweep());
    accuracy.Residual = Residual(A, B, X, N);
    accuracy.ImpliedError = ErrorImpliedByResidual(A, B, X, N);
    accuracy.Q1 = ColumnContraction(A, N);
    const std::optional<TVector> before = table.BeforeLast();
    if (!accuracy.Q1 || !before) return accuracy;
    // ComponentErrors gives none for N below 1, so the maximum is taken over at least one bound.
    if (const std::optional<TVector> bounds = ComponentErrors(A, B, X, *before, N)) {
        accuracy.Bounds.assign(bounds->Items.begin(), bounds->Items.begin() + N);
        accuracy.GuaranteedBound =
            *std::max_element(accuracy.Bounds.begin(), accuracy.Bounds.end());
    }
    return accuracy;
}

bool TAccuracy::BoundAbove(long double eps) const {
    return GuaranteedBound && *GuaranteedBound > eps;
}
