// The test that decides whether a system may be handed to the simple iteration.
#pragma once

#include <vector>

#include "solver/SystemArrays.hpp"

// Column i as the test weighs it: |A[i, i]| against the absolute values off the diagonal, summed
// in 80-bit arithmetic from row 1 down, diagonal included, the diagonal taken off afterwards.
struct TColumnFigures {
    long double Diagonal;  // |A[i, i]|
    long double Others;    // the sum of the rest, rounded as the test rounds it
    bool Passes() const { return !(Others > Diagonal); }
};

// Raises EOverflow when the column sum leaves the 80-bit range.
TColumnFigures ColumnFigures(const TMatrix& A, int N, int i);

// The first column of the first N that fails, 0 when none does; equality passes. Raises
// EOverflow when a column sum up to the first failing one leaves the 80-bit range. N must not
// exceed MaxOrder.
int FirstFailingColumn(const TMatrix& A, int N);

// True when in every column i of the first N rows and columns the absolute values off the
// diagonal add up to at most |A[i, i]|; equality passes. Raises EOverflow when a column sum
// leaves the 80-bit range. N must not exceed MaxOrder.
bool ColumnsDominant(const TMatrix& A, int N);

// The columns (from 1) where |A[i, i]| is not above the sum of the others, decided exactly: where
// one passes the test, it does so only with equality (or by the rounding of its sum), and the
// test no longer guarantees that the iteration converges. Raises EOverflow as the test does.
std::vector<int> NotStrictlyDominantColumns(const TMatrix& A, int N);
