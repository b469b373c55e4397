#include "ui/ReportOutput.hpp"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <stdexcept>

#include "files/FileReplacement.hpp"
#include "ui/ProgramTitle.hpp"
#include "ui/ReportDocument.hpp"

namespace {

const QString ReportTitle = QStringLiteral("Отчёт о решении системы");

}  // namespace

void PreviewReport(QTextDocument& document, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    SetReportPage(printer);
    printer.setDocName(ReportTitle);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(ReportTitle + QStringLiteral(" — ") +
                          QString::fromStdString(ProgramTitle()));
    dialog.setWindowModality(Qt::ApplicationModal);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter* target) { document.print(target); });
    dialog.exec();
}

// The PDF engine writes a file unchecked, after cutting it: the pages are made in memory and
// handed to the one careful writer, which leaves the old report whole should the disk be full.
void WriteReportPdf(QTextDocument& document, const std::string& path) {
    QBuffer pages;
    pages.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pages);
        SetReportPage(writer);
        writer.setTitle(ReportTitle);
        writer.setCreator(QString::fromStdString(ProgramTitle()));
        document.print(&writer);
    }
    try {
        ReplaceFile(path, pages.data().toStdString());
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("Не удалось записать отчёт в файл «" + path + "».\r" +
                                 error.what());
    }
}
