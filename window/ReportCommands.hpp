// The window's commands on the report of the last solve: the print preview and a PDF file.
#pragma once

#include <string>

#include "ui/ConvergenceWindow.hpp"
#include "window/SolveReport.hpp"

class TForm;
class TStringGrid;
class TSystemDocument;

class TReportCommands {
  public:
    inline static const std::string ReportItem = "Отчёт…";
    inline static const std::string SaveReportItem = "Сохранить отчёт в PDF…";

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

  private:
    std::string SolvedFileName() const;
    std::string ReportPage() const;

    TForm& form_;
    TConvergenceWindow& window_;
    TStringGrid& solutionGrid_;
    const TSystemDocument& document_;
    const TSolvedSystem& solved_;
    const TConvergenceReport& convergence_;
};
