#include "solver/ColumnDominance.hpp"

#include <cmath>

#include "platform/Float80.hpp"
#include "solver/ExactSum.hpp"

// The column sum can overflow only with coefficients near the end of the 80-bit range.
TColumnFigures ColumnFigures(const TMatrix& A, int N, int i) {
    long double s = 0;
    for (int k = 1; k <= N; ++k) s += std::fabs(A[k][i]);
    EnsureFinite(s);
    const long double diagonal = std::fabs(A[i][i]);
    return {diagonal, s - diagonal};
}

int FirstFailingColumn(const TMatrix& A, int N) {
    for (int i = 1; i <= N; ++i)
        if (!ColumnFigures(A, N, i).Passes()) return i;
    return 0;
}

bool ColumnsDominant(const TMatrix& A, int N) {
    return FirstFailingColumn(A, N) == 0;
}

std::vector<int> NotStrictlyDominantColumns(const TMatrix& A, int N) {
    std::vector<int> columns;
    for (int i = 1; i <= N; ++i) {
        // The others less the diagonal: strict where that is negative.
        TExpansion difference;
        for (int k = 1; k <= N; ++k)
            if (k != i) Grow(difference, std::fabs(A[k][i]));
        Grow(difference, -std::fabs(A[i][i]));
        if (!Negative(difference)) columns.push_back(i);
    }
    return columns;
}
