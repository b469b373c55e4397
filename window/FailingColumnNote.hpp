// What the user reads on the diagonal cell of the column that failed the convergence test.
#pragma once

#include <string>

#include "solver/ColumnDominance.hpp"

// "Столбец 2: |a₂₂| = 1 меньше суммы остальных 6", the figures as the test weighed them, each in
// every digit it holds (RealToShortestText) with the separator given. Two-digit indices stand
// apart: a₁₂,₁₂.
std::string FailingColumnNote(int column, const TColumnFigures& figures, char separator);
