// A solve's largest changes on the logarithmic scale they are plotted on.
#pragma once

#include <utility>
#include <vector>

#include "solver/ConvergenceHistory.hpp"

struct TLogScale {
    // Sweep and log10 of its largest change, in sweep order. A change of zero has no logarithm
    // and is left out.
    std::vector<std::pair<int, double>> Points;
    double Precision = 0;  // log10 of the precision, the level the changes had to pass below
};

// In double, which holds every logarithm an 80-bit number can have as closely as a plot shows it.
TLogScale LogScale(const TConvergenceHistory& history, long double eps);
