// What the convergence window shows of a solve: its history as a plot, its figures as text.
#pragma once

#include <string>

#include "solver/ConvergenceHistory.hpp"
#include "solver/SimpleIt.hpp"
#include "ui/ConvergenceWindow.hpp"

// How the solve ended, as a sentence.
std::string SolveEndText(TSolveEnd end);

// X is the approximation of the history's last sweep; after an arithmetic error it is left half
// way through a sweep, so that neither the error bound nor the residual is told. Before, the
// approximation the last sweep began from, gives the guaranteed bound of a system strictly
// dominant by columns.
TConvergenceReport ConvergenceReport(const TConvergenceHistory& history, TSolveEnd end,
                                     long double eps, const TMatrix& A, const TVector& B,
                                     const TVector& X, int n, char separator,
                                     const TVector* before = nullptr);
