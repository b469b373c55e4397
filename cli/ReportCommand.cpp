/*
 * Analyses the convergence of a finished solve first, then builds the report from that analysis
 * and the system's texts, and writes it as a PDF.
 */
#include "cli/ReportCommand.hpp"

#include "platform/DecimalSeparator.hpp"
#include "ui/GuiWithoutDisplay.hpp"
#include "ui/PrintedReport.hpp"
#include "window/ReportAuthor.hpp"
#include "window/SolveConvergence.hpp"
#include "window/SolveReport.hpp"

void WriteSolveReport(const std::string& pdf, const std::string& systemFile,
                      const TSystemTexts& texts, const TMatrix& A, const TVector& B,
                      long double eps, const TConvergenceHistory& history,
                      std::shared_ptr<const TIterationTable> table, TSolveEnd end) {
    // Read once, so that the analysis and the report's text show numbers with the same separator.
    const char separator = DecimalSeparator();
    const TConvergenceReport convergence =
        SolveConvergence(history, table, end, A, B, eps, separator);
    const TSolvedSystem solved{texts, A, table, end, systemFile};
    // A named object, so it lasts until the function returns; the temporary report below is
    // destroyed before it.
    const TGuiWithoutDisplay gui;
    TPrintedReport(
        SolveReport(solved, convergence, systemFile, TodayText(), KeptReportAuthor(), separator),
        convergence.Plot)
        .WritePdf(pdf);
}
