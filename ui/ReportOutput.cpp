#include "ui/ReportOutput.hpp"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <stdexcept>

#include "ui/ProgramTitle.hpp"

bool WriteReportPdf(const QTextDocument& document, const std::string& path,
                    const TReportProgress& going) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        SetReportPage(writer);
        writer.setTitle(QString::fromUtf8(ReportTitle));
        writer.setCreator(QString::fromStdString(ProgramTitle()));
        if (!PrintReport(document, writer, going)) return false;
    }
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf.data()) != pdf.data().size() ||
        !file.flush())
        throw std::runtime_error("Не удалось записать отчёт в файл " + path + '\r' +
                                 file.errorString().toStdString());
    return true;
}
