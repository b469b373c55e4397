// A recorded sweep worked out as a student writes it: each formula with symbols, with the
// numbers put in, and its result; then the changes and the stopping test.
#pragma once

#include <memory>

#include "solver/IterationTable.hpp"
#include "solver/SimpleIt.hpp"
#include "ui/WorkedSweepSheet.hpp"

// A and B as the solve took them. The results and the approximation a sweep began from are the
// table's values, never computed again.
TWorkedSweepSheet WorkedSweep(std::shared_ptr<const TIterationTable> table, const TMatrix& A,
                              const TVector& B, long double eps, char separator);
