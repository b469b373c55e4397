#include "solver/ColumnDominance.hpp"

#include <cmath>

#include "platform/Float80.hpp"

// The column sum can overflow only with coefficients near the end of the 80-bit range.
long double OffDiagonalColumnSum(const TMatrix& A, int N, int i) {
    long double s = 0;
    for (int k = 1; k <= N; ++k) s += std::fabs(A[k][i]);
    EnsureFinite(s);
    return s - std::fabs(A[i][i]);
}

bool ColumnsDominant(const TMatrix& A, int N) {
    for (int i = 1; i <= N; ++i)
        if (OffDiagonalColumnSum(A, N, i) > std::fabs(A[i][i])) return false;
    return true;
}
