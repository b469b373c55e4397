/*
 * Subtracts neighbouring approximations of the iteration table; Workable must hold first, since
 * SweepChanges asks for both without checking that the table keeps them.
 */
#include "solver/SweepChanges.hpp"

#include <cmath>

bool Workable(const TIterationTable& table, int sweep) {
    return sweep >= 1 && table.Holds(sweep) && table.Holds(sweep - 1);
}

std::vector<long double> SweepChanges(const TIterationTable& table, int sweep) {
    const long double* after = table.Approximation(sweep);
    const long double* before = table.Approximation(sweep - 1);
    std::vector<long double> changes(std::size_t(table.Order()));
    for (std::size_t i = 0; i < changes.size(); ++i) changes[i] = std::fabs(after[i] - before[i]);
    return changes;
}
