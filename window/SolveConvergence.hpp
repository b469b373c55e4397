// Everything the convergence window and the printed report show of a solve, made from the solve
// as it ended: the one road of the window and of jacobi-solve --report.
#pragma once

#include <memory>

#include "solver/ConvergenceHistory.hpp"
#include "solver/IterationTable.hpp"
#include "solver/SimpleIt.hpp"
#include "ui/ConvergenceReport.hpp"

// A and B as the solve took them; the history and the table it recorded.
TConvergenceReport SolveConvergence(const TConvergenceHistory& history,
                                    std::shared_ptr<const TIterationTable> table, TSolveEnd end,
                                    const TMatrix& A, const TVector& B, long double eps,
                                    char separator);
