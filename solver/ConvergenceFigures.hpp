// What a solve's history and result tell about its accuracy.
#pragma once

#include <optional>

#include "solver/ConvergenceHistory.hpp"
#include "solver/SimpleIt.hpp"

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
// a Jacobi sweep then shrinks Σ |A[j][j]|·|error j| by the factor q1 at least.
std::optional<long double> ColumnContraction(const TMatrix& A, int N);

// With q1 from ColumnContraction, X a sweep from Before: an upper bound of Σ |A[j][j]|·|x*j − Xj|
// for the exact solution x* of the system as stored, q1/(1 − q1)·Σ |A[j][j]|·|Xj − Beforej|
// widened for the rounding of that sweep and of this sum. None when q1 lies too close to 1 for
// the widening.
std::optional<long double> GuaranteedWeightedError(const TMatrix& A, const TVector& B,
                                                   const TVector& X, const TVector& Before, int N,
                                                   long double q1);
