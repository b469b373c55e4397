// The report as a document to print: the page the window layer wrote, with the plot drawn in
// vectors where the page names it, laid out on A4 pages with the text 21 mm from every edge and
// the pages numbered at the foot, alike on whatever it is drawn.
#pragma once

#include <QString>
#include <memory>

#include "ui/ConvergenceReport.hpp"
#include "ui/ReportProgress.hpp"

class QPagedPaintDevice;
class QTextDocument;

std::unique_ptr<QTextDocument> ReportDocument(const QString& html, const TConvergencePlot& plot);

// A4, portrait: the device the report is drawn on.
void SetReportPage(QPagedPaintDevice& device);

// Every page onto the device, numbered; false when `going` stopped it part way.
bool PrintReport(const QTextDocument& document, QPagedPaintDevice& device,
                 const TReportProgress& going = {});
