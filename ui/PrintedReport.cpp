/*
 * Lays a report's HTML and plot into one document, built on construction, that both the page count
 * and the PDF are taken from.
 */
#include "ui/PrintedReport.hpp"

#include <QTextDocument>

#include "ui/ReportDocument.hpp"
#include "ui/ReportOutput.hpp"

TPrintedReport::TPrintedReport(const std::string& html, const TConvergencePlot& plot)
    : document_(ReportDocument(QString::fromStdString(html), plot)) {}

// Defaulted here because deleting the document needs QTextDocument complete, which the header only
// declares.
TPrintedReport::~TPrintedReport() = default;
// The report moved from holds no document, so its Pages, WritePdf and Document must not be called.
TPrintedReport::TPrintedReport(TPrintedReport&&) noexcept = default;
TPrintedReport& TPrintedReport::operator=(TPrintedReport&&) noexcept = default;

int TPrintedReport::Pages() const {
    return document_->pageCount();
}

bool TPrintedReport::WritePdf(const std::string& path, const TReportProgress& going) const {
    return WriteReportPdf(*document_, path, going);
}
