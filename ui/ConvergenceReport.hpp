// What the convergence window and the printed report show of a solve, as texts and points.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/IterationSheet.hpp"
#include "ui/WorkedSweepSheet.hpp"

// The largest change of each sweep on a logarithmic scale, with the precision as a level.
struct TConvergencePlot {
    // Sweep and log10 of its largest change, in sweep order. A change of zero has no logarithm
    // and is not among them.
    std::vector<std::pair<int, double>> Points;
    int Sweeps = 0;  // of the whole run, the end of the sweep axis
    double Log10Precision = 0;
};

// Everything the window shows of a solve.
struct TConvergenceReport {
    TConvergencePlot Plot;
    // Lines of text beside the plot, shown and read out as they stand.
    std::vector<std::string> Figures;
    // The plot told in words, for screen readers.
    std::string Trend;
    // The approximations sweep by sweep, in the view beside the plot.
    TIterationSheet Sheet;
    // A sweep worked out formula by formula.
    TWorkedSweepSheet Worked{};
    // Each unknown's guaranteed bound as written, x1's first; none where there is no bound.
    std::vector<std::string> Bounds{};
};

// Where the report's page wants the plot drawn: an image of this name.
inline constexpr char ReportPlotImage[] = "jacobi-plot";
