// The plain row-by-row Jacobi loop that SimpleIteration must match bit for bit; also the
// baseline of the benchmark. Checks no errors.
#pragma once

#include <cmath>

#include "solver/SimpleIt.hpp"

// A system as the tests and the benchmark draw it.
struct TSystem {
    TMatrix A{};
    TVector B{};
};

// One sweep from X in place; returns its largest change.
inline long double ReferenceSweep(const TMatrix& A, const TVector& B, int N, TVector& X) {
    TVector X0;
    for (int i = 1; i <= N; ++i) X0[i] = X[i];
    long double max = 0;
    for (int i = 1; i <= N; ++i) {
        long double s = B[i];
        for (int j = 1; j <= N; ++j)
            if (j != i) s -= A[i][j] * X0[j];
        X[i] = s / A[i][i];
        const long double d = std::fabs(X[i] - X0[i]);
        if (d > max) max = d;
    }
    return max;
}

// Stops after SweepCap sweeps at the latest.
inline void ReferenceIteration(TMatrix A, TVector B, int N, long double Eps, TVector& X, int& K,
                               int SweepCap) {
    for (int i = 1; i <= N; ++i) X[i] = 1;
    K = 0;
    long double max;
    do {
        max = ReferenceSweep(A, B, N, X);
        ++K;
    } while (!(Eps > max) && K < SweepCap);
}
