/*
 * Converts UTF-8 rows, in order, to the string lists CopyTable takes; an empty row stays an empty
 * list.
 */
#include "ui/Clipboard.hpp"

#include "ui/ClipboardTable.hpp"

void CopyCells(const std::vector<std::vector<std::string>>& rows) {
    std::vector<QStringList> table;
    for (const std::vector<std::string>& row : rows) {
        QStringList values;
        for (const std::string& text : row) values << QString::fromStdString(text);
        table.push_back(values);
    }
    CopyTable(table);
}
