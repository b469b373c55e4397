/*
 * Turns clipboard text into rows of values and back, by plain splitting and joining.
 */
#include "ui/TextBlock.hpp"

bool IsBlock(const QString& text) {
    return text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')) ||
           text.contains(QLatin1Char('\r'));
}

std::vector<QStringList> SplitBlock(QString text) {
    // Before the lone \r is replaced, or each \r\n would become two breaks and add an empty row.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // "a\n\n" still gives two rows, the second with one empty value.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    std::vector<QStringList> rows;
    for (const QString& line : text.split(QLatin1Char('\n')))
        rows.push_back(line.split(QLatin1Char('\t')));
    return rows;
}

QString JoinBlock(const std::vector<QStringList>& rows) {
    QStringList lines;
    for (const QStringList& row : rows) lines << row.join(QLatin1Char('\t'));
    return lines.join(QLatin1Char('\n'));
}
