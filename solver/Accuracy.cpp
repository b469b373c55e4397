#include "solver/Accuracy.hpp"

namespace {

// A bound this many times the precision is no longer "about the precision".
constexpr long double FarOff = 10;

}  // namespace

TAccuracy Accuracy(const TConvergenceHistory& history, const TIterationTable& table,
                   const TMatrix& A, const TVector& B) {
    const int N = table.Order();
    TAccuracy accuracy;
    accuracy.Rate = ObservedRate(history);
    if (accuracy.Rate) accuracy.Estimate = ErrorBound(accuracy.Rate->Rate, history.Last().Change);
    if (table.NextSweepFailed()) return accuracy;
    const TVector X = table.After(table.LastSweep());
    accuracy.Residual = Residual(A, B, X, N);
    accuracy.ImpliedError = ErrorImpliedByResidual(A, B, X, N);
    accuracy.Q1 = ColumnContraction(A, N);
    if (const std::optional<TVector> before = table.BeforeLast(); accuracy.Q1 && before)
        accuracy.GuaranteedBound = GuaranteedError(A, B, X, *before, N);
    return accuracy;
}

bool TAccuracy::BoundFarAbove(long double eps) const {
    return GuaranteedBound && *GuaranteedBound > FarOff * eps;
}
