// The report as a document to print: the page the window layer wrote, with the plot drawn in
// vectors where the page names it, on A4 pages numbered at the foot.
#pragma once

#include <QString>
#include <memory>

#include "ui/ConvergenceReport.hpp"

class QPagedPaintDevice;
class QTextDocument;

std::unique_ptr<QTextDocument> ReportDocument(const QString& html, const TConvergencePlot& plot);

// A4, the text 2 cm from each edge.
void SetReportPage(QPagedPaintDevice& device);
