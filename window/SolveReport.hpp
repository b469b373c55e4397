// The report a student hands in: the system, the convergence check, the first sweep worked out,
// the table of iterations, the plot, the figures and the answer, as an HTML page to print.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "solver/IterationTable.hpp"
#include "solver/SimpleIt.hpp"
#include "system/SystemTexts.hpp"
#include "ui/ConvergenceReport.hpp"

// The solve the report tells of, as it was when it ended.
struct TSolvedSystem {
    TSystemTexts Texts;  // as the cells held them
    TMatrix A;           // as the solve took them
    std::shared_ptr<const TIterationTable> Table;
    TSolveEnd End = TSolveEnd::Reached;
    // The file it belonged to once another system took its place in the window; until then, the
    // window's file, which a Save may still change.
    std::optional<std::string> FileName;
    // Another system has taken its place in the window: the report says so at its head.
    bool Superseded = false;
};

// Who hands the report in, each line printed only where it is given.
struct TReportAuthor {
    std::string Name, Group, Variant;
};

// The plot stands where the page names the image ReportPlotImage. FileName may be empty.
std::string SolveReport(const TSolvedSystem& solved, const TConvergenceReport& report,
                        const std::string& fileName, const std::string& date,
                        const TReportAuthor& author, char separator);

// Today's date as the report gives it: 17.12.2026.
std::string TodayText();
