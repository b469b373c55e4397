#include "ui/grid/TextBlock.hpp"

#include <utility>

namespace {

bool IsLineBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// One line break at the very end ends the last row and starts none.
QStringView WithoutFinalLineBreak(QStringView text) {
    if (text.endsWith(u"\r\n")) return text.chopped(2);
    if (!text.isEmpty() && IsLineBreak(text.back())) return text.chopped(1);
    return text;
}

// A \r followed by \n is one line break.
long long CrLfPairs(QStringView text) {
    long long pairs = 0;
    for (qsizetype at = text.indexOf(QLatin1Char('\r')); at >= 0 && at + 1 < text.size();
         at = text.indexOf(QLatin1Char('\r'), at + 1))
        pairs += text[at + 1] == QLatin1Char('\n');
    return pairs;
}

// Every row from here on is left out whole: a value per tab, and one more per row.
long long ValuesIn(QStringView rows) {
    const long long crs = rows.count(QLatin1Char('\r'));
    const long long lineBreaks =
        rows.count(QLatin1Char('\n')) + crs - (crs > 0 ? CrLfPairs(rows) : 0);
    return rows.count(QLatin1Char('\t')) + lineBreaks + 1;
}

}  // namespace

bool IsBlock(const QString& text) {
    return text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')) ||
           text.contains(QLatin1Char('\r'));
}

TFittedBlock FitBlock(QStringView text, int rows, int cols) {
    text = WithoutFinalLineBreak(text);
    TFittedBlock block;
    qsizetype at = 0;
    while (int(block.Rows.size()) < rows) {
        QStringList values;
        qsizetype start = at;
        // Values that fit become strings; the rest of the row is only counted.
        while (at < text.size() && !IsLineBreak(text[at])) {
            if (text[at] == QLatin1Char('\t')) {
                if (values.size() < cols)
                    values << text.sliced(start, at - start).toString();
                else
                    ++block.LeftOut;
                start = at + 1;
            }
            ++at;
        }
        if (values.size() < cols)
            values << text.sliced(start, at - start).toString();
        else
            ++block.LeftOut;
        block.Rows.push_back(std::move(values));
        if (at == text.size()) return block;
        at += text.sliced(at).startsWith(u"\r\n") ? 2 : 1;
    }
    block.LeftOut += ValuesIn(text.sliced(at));
    return block;
}
