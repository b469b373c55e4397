#include "ui/ClipboardTable.hpp"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "platform/Convert.hpp"
#include "platform/DecimalSeparator.hpp"

namespace {

// As spreadsheets put a block on the clipboard: a tab between the values of a row, a line break
// between rows, none after the last.
QString JoinBlock(const std::vector<QStringList>& rows) {
    QStringList lines;
    for (const QStringList& row : rows) lines << row.join(QLatin1Char('\t'));
    return lines.join(QLatin1Char('\n'));
}

// LibreOffice reads a cell's value from sdval (full stop, exponent allowed) with the number
// format sdnum names; 1033 with the standard format keeps the value as it is.
QString Cell(const QString& text) {
    QString attributes;
    try {
        const long double value = TextToReal(text.toStdString(), DecimalSeparator());
        attributes = QStringLiteral(" sdval=\"%1\" sdnum=\"1033;0;General\"")
                         .arg(QString::fromStdString(RealToShortestText(value, '.')));
    } catch (const ConvertError&) {
    }
    return QStringLiteral("<td%1>%2</td>").arg(attributes, text.toHtmlEscaped());
}

QString HtmlTable(const std::vector<QStringList>& rows) {
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table>");
    for (const QStringList& row : rows) {
        html += QStringLiteral("<tr>");
        for (const QString& text : row) html += Cell(text);
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table></body></html>");
}

}  // namespace

std::unique_ptr<QMimeData> TableMimeData(const std::vector<QStringList>& rows) {
    auto data = std::make_unique<QMimeData>();
    data->setText(JoinBlock(rows));
    data->setHtml(HtmlTable(rows));
    return data;
}

void CopyTable(const std::vector<QStringList>& rows) {
    QApplication::clipboard()->setMimeData(TableMimeData(rows).release());
}
