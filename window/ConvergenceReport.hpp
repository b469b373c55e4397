// What the convergence window shows of a solve: its history as a plot, its figures as text.
#pragma once

#include <string>

#include "solver/Accuracy.hpp"
#include "solver/ConvergenceHistory.hpp"
#include "solver/SimpleIt.hpp"
#include "ui/ConvergenceReport.hpp"

// How the solve ended, as a sentence.
std::string SolveEndText(TSolveEnd end);

// The plot, the figures in words and the plot told in words; the sheet and the worked sweep
// are left to their own builders. Without a residual (an arithmetic error broke off the last
// sweep) the figures say why none is told.
TConvergenceReport ConvergenceReport(const TConvergenceHistory& history, TSolveEnd end,
                                     long double eps, const TAccuracy& accuracy, char separator);
