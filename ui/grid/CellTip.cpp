#include "ui/grid/CellTip.hpp"

#include <QStringList>
#include <algorithm>

namespace {

constexpr qsizetype LineChars = 80;
constexpr qsizetype KeptLines = 10;  // at either end of a text too long for one tooltip

// Pieces of at most LineChars, never between the two halves of a surrogate pair.
QStringList Lines(const QString& text) {
    QStringList lines;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype length = std::min(LineChars, text.size() - start);
        if (start + length < text.size() && text.at(start + length - 1).isHighSurrogate()) --length;
        lines << text.mid(start, length);
        start += length;
    }
    return lines;
}

}  // namespace

QString CellTip(const QString& text) {
    QStringList lines;
    const qsizetype lineCount = (text.size() + LineChars - 1) / LineChars;
    if (lineCount <= 2 * KeptLines + 1) {
        lines = Lines(text);
    } else {
        lines = Lines(text.left(KeptLines * LineChars));
        lines << QString(QChar(0x2026));
        lines << Lines(text.right(KeptLines * LineChars));
    }
    for (QString& line : lines) line = line.toHtmlEscaped();
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}
