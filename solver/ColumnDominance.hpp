// The test that decides whether a system may be handed to the simple iteration.
#pragma once

#include "solver/SimpleIt.hpp"

// True when in every column i of the first N rows and columns the absolute values off the
// diagonal add up to at most |A[i, i]|; equality passes. Raises EOverflow when a column sum
// leaves the 80-bit range. N must not exceed MaxOrder.
bool ColumnsDominant(const TMatrix& A, int N);

// The sum of |A[k, i]| over k ≠ i, as the test takes it: the column summed in 80-bit arithmetic
// from row 1 down, diagonal included, and the diagonal taken off afterwards.
long double OffDiagonalColumnSum(const TMatrix& A, int N, int i);
