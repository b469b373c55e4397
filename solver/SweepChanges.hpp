// The numbers of one recorded sweep worked out by hand: how far each unknown moved.
#pragma once

#include <vector>

#include "solver/IterationTable.hpp"

// A sweep can be worked when the table keeps it and the approximation it began from.
bool Workable(const TIterationTable& table, int sweep);

// |xi(k) − xi(k−1)| for i = 1 … n, as the sweep itself took it: their largest is the table's
// change of the sweep, bit for bit.
std::vector<long double> SweepChanges(const TIterationTable& table, int sweep);
