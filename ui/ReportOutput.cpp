#include "ui/ReportOutput.hpp"

#include <QFile>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <stdexcept>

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

// The PDF engine says nothing of a file it could not open: the file is tried first.
void WriteReportPdf(QTextDocument& document, const std::string& path) {
    const QString name = QString::fromStdString(path);
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("Не удалось записать отчёт в файл " + path + '\r' +
                                 file.errorString().toStdString());
    file.close();
    QPdfWriter writer(name);
    SetReportPage(writer);
    writer.setTitle(ReportTitle);
    writer.setCreator(QString::fromStdString(ProgramTitle()));
    document.print(&writer);
}
