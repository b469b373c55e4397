/*
 * Takes the logarithms in long double and narrows only the results, so values below double's range
 * still come out finite.
 */
#include "solver/LogScale.hpp"

#include <cmath>

TLogScale LogScale(const TConvergenceHistory& history, long double eps) {
    TLogScale scale;
    scale.Precision = double(std::log10(eps));
    for (const TChangePoint& point : history.Points())
        if (point.Change > 0)
            scale.Points.emplace_back(point.Sweep, double(std::log10(point.Change)));
    return scale;
}
