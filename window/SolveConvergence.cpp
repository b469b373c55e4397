/*
 * Builds the convergence report from the history and its accuracy figures, then adds the iteration
 * sheet and the worked sweep from the same table.
 */
#include "window/SolveConvergence.hpp"

#include "solver/Accuracy.hpp"
#include "window/ConvergenceReport.hpp"
#include "window/IterationSheetText.hpp"
#include "window/WorkedSweep.hpp"

TConvergenceReport SolveConvergence(const TConvergenceHistory& history,
                                    std::shared_ptr<const TIterationTable> table, TSolveEnd end,
                                    const TMatrix& A, const TVector& B, long double eps,
                                    char separator) {
    // The table is dereferenced here, so it must not be null; the later steps take the shared
    // pointer itself.
    TConvergenceReport report =
        ConvergenceReport(history, end, eps, Accuracy(history, *table, A, B), separator);
    report.Sheet = IterationSheetText(table, end, separator);
    report.Worked = WorkedSweep(table, A, B, eps, separator);
    return report;
}
