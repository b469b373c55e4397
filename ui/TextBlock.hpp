// Blocks of cell texts as spreadsheets put them on the clipboard: a tab between the values of a
// row, a line break between rows.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// A text holding a tab or a line break is a block; anything else is one value.
bool IsBlock(const QString& text);

// Rows of values. \n, \r\n and \r each end a row; one line break at the very end is ignored.
std::vector<QStringList> SplitBlock(QString text);

// The inverse of SplitBlock for a rectangle of texts, without a line break at the end.
QString JoinBlock(const std::vector<QStringList>& rows);
