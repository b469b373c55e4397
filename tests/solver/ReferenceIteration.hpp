// The plain row-by-row Jacobi loop that SimpleIteration must match bit for bit; also the
// baseline of the benchmark. Stops after SweepCap sweeps at the latest; checks no errors.
#pragma once

#include <cmath>

#include "SimpleIt.hpp"

inline void ReferenceIteration(TMatrix A, TVector B, int N, long double Eps, TVector& X, int& K,
                               int SweepCap) {
    for (int i = 1; i <= N; ++i) X[i] = 1;
    K = 0;
    TVector X0;
    long double max;
    do {
        max = 0;
        for (int i = 1; i <= N; ++i) X0[i] = X[i];
        for (int i = 1; i <= N; ++i) {
            long double s = B[i];
            for (int j = 1; j <= N; ++j)
                if (j != i) s -= A[i][j] * X0[j];
            X[i] = s / A[i][i];
            const long double d = std::fabs(X[i] - X0[i]);
            if (d > max) max = d;
        }
        ++K;
    } while (!(Eps > max) && K < SweepCap);
}
