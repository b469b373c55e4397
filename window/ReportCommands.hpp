// The window's commands on the report of the last solve: the print preview and a PDF file, each
// made under a progress window that Отмена stops.
#pragma once

#include <optional>
#include <string>

#include "ui/ConvergenceWindow.hpp"
#include "ui/PrintedReport.hpp"
#include "window/SolveReport.hpp"

class TForm;
class TProgressWatch;
class TStringGrid;
class TSystemDocument;

class TReportCommands {
  public:
    inline static const std::string ReportItem = "Отчёт…";
    inline static const std::string SaveReportItem = "Сохранить отчёт в PDF…";
    inline static const std::string AuthorItem = "Данные для отчёта…";

    // The report tells of `solved` and `convergence` as they stand when it is asked for.
    TReportCommands(TForm& form, TConvergenceWindow& window, TStringGrid& solutionGrid,
                    const TSystemDocument& document, const TSolvedSystem& solved,
                    const TConvergenceReport& convergence);

    // Its key in the window and its buttons in the convergence window.
    void OfferReportCommands();
    // On the solution grid's menu, from the first solve on.
    void OfferSolvedReport();
    void ReportItemClick();
    void SaveReportItemClick();
    // The lines on who hands the report in, asked for again.
    void AuthorItemClick();

  private:
    std::string SolvedFileName() const;
    // Asked for before the first report ever made; kept empty when the user declines.
    TReportAuthor Author() const;
    // Laid out under the watch; nothing once the user has stopped it.
    std::optional<TPrintedReport> LaidOutReport(const TReportAuthor& author,
                                                TProgressWatch& watch) const;

    TForm& form_;
    TConvergenceWindow& window_;
    TStringGrid& solutionGrid_;
    const TSystemDocument& document_;
    const TSolvedSystem& solved_;
    const TConvergenceReport& convergence_;
};
