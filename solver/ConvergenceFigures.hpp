// What a solve's history and result tell about its accuracy.
#pragma once

#include <optional>

#include "solver/ConvergenceHistory.hpp"
#include "solver/SystemArrays.hpp"

// The factor by which the largest change shrank per sweep, as the geometric mean of the ratios
// of successive changes over the later half of the run: from FromSweep, the first point kept
// from half-way on, to ToSweep, the last sweep. 0 when the last sweep changed nothing; none
// before two sweeps.
struct TObservedRate {
    long double Rate;
    int FromSweep;
    int ToSweep;
};
std::optional<TObservedRate> ObservedRate(const TConvergenceHistory& history);

// How far the last approximation may lie from the solution if the changes go on shrinking by
// rate each sweep: rate / (1 − rate) × last change. None unless 0 ≤ rate < 1.
std::optional<long double> ErrorBound(long double rate, long double lastChange);

// max over i of |Σ A[i][j]·X[j] − B[i]|, in 80-bit arithmetic on the stored values.
long double Residual(const TMatrix& A, const TVector& B, const TVector& X, int N);

// q1 = max over j of Σ i≠j |A[i][j]| / |A[j][j]|, when every column is strictly dominant (q1 < 1):
// a Jacobi sweep then shrinks Σ |A[j][j]|·|error j| by the factor q1 at least. Rounded to nearest.
std::optional<long double> ColumnContraction(const TMatrix& A, int N);

// X a sweep from Before: an upper bound of max over j of |x*j − Xj| for the exact solution x* of
// the system as stored, from q1/(1 − q1)·Σ |A[j][j]|·|Xj − Beforej| and the rounding of that
// sweep, its underflows included, divided by the smallest |A[j][j]|. Every step is rounded
// outwards, so the figure is never below the exact one. None unless every column is strictly
// dominant by more than the rounding blurs, or when the figure overflows.
std::optional<long double> GuaranteedError(const TMatrix& A, const TVector& B, const TVector& X,
                                           const TVector& Before, int N);

// X a sweep from Before: an upper bound of each |x*j − Xj| on its own (from index 1), which
// weighs each unknown's error rather than the largest: starting from GuaranteedError for every
// component, |M|·(u + |X − Before|) plus the sweep's rounding, M the iteration matrix, bounds the
// errors again wherever u does, and each component keeps the smaller until none shrinks (or for a
// bounded number of passes). Rounded outwards as GuaranteedError, and none where it gives none.
std::optional<TVector> ComponentErrors(const TMatrix& A, const TVector& B, const TVector& X,
                                       const TVector& Before, int N);

// A lower bound of max over j of |x*j − Xj|: A·(X − x*) is the residual, so no component of the
// error is below max |A·X − B| / max over rows of Σ |A[i][j]|. Every step is rounded inwards; 0
// where nothing can be said.
long double ErrorImpliedByResidual(const TMatrix& A, const TVector& B, const TVector& X, int N);
