// The report of a solve laid out on its pages, to preview or to write as a PDF file: the one road
// of the window and of jacobi-solve (with GuiWithoutDisplay.hpp). No Qt in sight, so that the
// window layer and the command can hold one.
#pragma once

#include <memory>
#include <string>

#include "ui/ConvergenceReport.hpp"
#include "ui/ReportProgress.hpp"

class QTextDocument;

class TPrintedReport {
  public:
    // The page the window layer wrote, with the plot where it names ReportPlotImage.
    TPrintedReport(const std::string& html, const TConvergencePlot& plot);
    ~TPrintedReport();
    TPrintedReport(TPrintedReport&&) noexcept;
    TPrintedReport& operator=(TPrintedReport&&) noexcept;

    // Lays the pages out, if that has not been done, and counts them.
    int Pages() const;
    // False when `going` stopped it: nothing is written. Raises an error naming the file when it
    // cannot be written.
    bool WritePdf(const std::string& path, const TReportProgress& going = {}) const;
    const QTextDocument& Document() const { return *document_; }

  private:
    std::unique_ptr<QTextDocument> document_;
};
