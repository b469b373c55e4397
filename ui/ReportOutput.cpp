#include "ui/ReportOutput.hpp"

#include <QBuffer>
#include <QPdfWriter>
#include <stdexcept>

#include "files/FileReplacement.hpp"
#include "ui/ProgramTitle.hpp"

// The PDF engine writes a file unchecked, after cutting it: the pages are made in memory and
// handed to the one careful writer, which leaves the old report whole should the disk be full.
bool WriteReportPdf(const QTextDocument& document, const std::string& path,
                    const TReportProgress& going) {
    QBuffer pages;
    pages.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pages);
        SetReportPage(writer);
        writer.setTitle(QString::fromUtf8(ReportTitle));
        writer.setCreator(QString::fromStdString(ProgramTitle()));
        if (!PrintReport(document, writer, going)) return false;
    }
    try {
        ReplaceFile(path, pages.data().toStdString());
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("Не удалось записать отчёт в файл «" + path + "».\r" +
                                 error.what());
    }
    return true;
}
