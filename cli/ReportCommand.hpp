// jacobi-solve --report PDF FILE: the report the window writes of the same solve, made without a
// display.
#pragma once

#include <memory>
#include <string>

#include "solver/ConvergenceHistory.hpp"
#include "solver/IterationTable.hpp"
#include "solver/SimpleIt.hpp"
#include "system/SystemTexts.hpp"

// A solve that iterated, however it ended: the texts as read, A and B as converted, and what it
// recorded. `systemFile` is named in the report, empty for standard input. Raises an error that
// names the file when it cannot be written.
void WriteSolveReport(const std::string& pdf, const std::string& systemFile,
                      const TSystemTexts& texts, const TMatrix& A, const TVector& B,
                      long double eps, const TConvergenceHistory& history,
                      std::shared_ptr<const TIterationTable> table, TSolveEnd end);
