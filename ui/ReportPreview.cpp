/*
 * Shows the report in a modal print preview; for each paintRequested signal PrintReport draws the
 * whole document again onto the printer the dialog hands over.
 */
#include "ui/ReportPreview.hpp"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include "ui/ProgramTitle.hpp"
#include "ui/ReportDocument.hpp"

void PreviewReport(const QTextDocument& document, QWidget* parent) {
    const QString title = QString::fromUtf8(ReportTitle);
    QPrinter printer(QPrinter::HighResolution);
    SetReportPage(printer);
    printer.setDocName(title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(title + QStringLiteral(" — ") + QString::fromStdString(ProgramTitle()));
    dialog.setWindowModality(Qt::ApplicationModal);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter* target) { PrintReport(document, *target); });
    // Blocks until the dialog closes, so the document and printer it refers to outlive it.
    dialog.exec();
}
