// The table of iterations of a solve, as the convergence window shows it.
#pragma once

#include <memory>

#include "solver/IterationTable.hpp"
#include "ui/IterationSheet.hpp"
#include "window/ConvergenceReport.hpp"

// Columns "k", "x1" … "xn", "max|Δx|"; a row per kept sweep, from the start at sweep 0, then a
// row telling how many sweeps are left out, and the last sweep. The values in the solution
// grid's form, the changes as the figures write them; or each with every digit it holds.
TIterationSheet IterationSheetText(std::shared_ptr<const TIterationTable> table, TSolveEnd end,
                                   char separator);
