// What the worked sweep shows, as texts: no Qt, so that the window layer can fill it.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct TWorkedSweepSheet {
    // The sweeps that can be worked, in order; empty before a solve has iterated.
    std::vector<int> Sweeps;
    // The lines of a sweep, one formula or test a line: in the solution grid's form or with
    // every digit; a long sum shortened in the middle, or whole.
    std::function<std::vector<std::string>(int sweep, bool everyDigit, bool wholeSums)> Lines;
};
