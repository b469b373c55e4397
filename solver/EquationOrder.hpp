// An order of the equations under which every column passes the dominance test.
#pragma once

#include <vector>

#include "solver/SystemArrays.hpp"

struct TEquationOrder {
    enum class TKind { AlreadyDominant, Found, None };
    TKind Kind;
    // Found: Rows[j - 1] is the equation (its row in A, from 1) put at place j.
    std::vector<int> Rows;
    // None: columns (from 1) that together have fewer equations able to stand at their diagonal
    // than there are columns; Servers lists those equations, none at all for a single column.
    std::vector<int> Columns;
    std::vector<int> Servers;
};

// Equation r may stand at place j when 2·|A[r, j]| ≥ Σ |A[i, j]| down column j, decided exactly
// on the 80-bit values; a matching of equations to places gives the order, each equation tried at
// its own place first. The order found passes ColumnsDominant itself, whose sums are rounded in
// the new order: a place that the rounding refuses is taken from its equation and the matching
// tried again. Where that finds none, the orders of every place the rounded test could accept are
// searched, each checked by the test, so that None means no order passes it (every order is
// searched up to order 7, and at most 20000 beyond). None names the columns that exactly too few
// equations can serve. Raises EOverflow where a column's sum leaves the 80-bit range, as the test
// does.
TEquationOrder DominantOrder(const TMatrix& A, int N);

// A with its first N rows in the order given (B moved along), rows from 1 as in Rows.
void ApplyOrder(const std::vector<int>& rows, TMatrix& A, TVector& B);
