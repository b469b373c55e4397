// What the convergence window shows of a solve: its history as a plot, its figures as text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solver/Accuracy.hpp"
#include "solver/ConvergenceHistory.hpp"
#include "solver/SimpleIt.hpp"
#include "ui/ConvergenceReport.hpp"

// How the solve ended, as a sentence.
std::string SolveEndText(TSolveEnd end);

// What the dominance test promises of the system solved: that the method converges where every
// column passes strictly, else only that the test is met, naming the columns that pass with
// equality; Q1 and how the solve ended say why a converging solve stopped at the sweep limit.
std::string DominanceText(const std::vector<int>& equalColumns, std::optional<long double> q1,
                          TSolveEnd end, char separator);

// Said first in the figures and at the head of the report of a solve whose system another has
// replaced in the window.
inline const std::string SupersededText =
    "Это решение предыдущей системы: в окне программы теперь другая система.";

// The figures of such a solve, as the window shows them.
void MarkSuperseded(TConvergenceReport& report);

// The plot, the figures in words and the plot told in words; the sheet and the worked sweep
// are left to their own builders. Without a residual (an arithmetic error broke off the last
// sweep) the figures say why none is told.
TConvergenceReport ConvergenceReport(const TConvergenceHistory& history, TSolveEnd end,
                                     long double eps, const TAccuracy& accuracy, char separator);
