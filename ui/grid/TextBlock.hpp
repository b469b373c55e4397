// Blocks of cell texts as spreadsheets put them on the clipboard (a tab between the values of a
// row, a line break between rows), read for a paste into the grid.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// A text holding a tab or a line break is a block; anything else is one value.
bool IsBlock(const QString& text);

// The part of a block that lands in a space of rows × cols values from its top left corner,
// and how many values lie beyond it.
struct TFittedBlock {
    std::vector<QStringList> Rows;  // at most rows of at most cols values
    long long LeftOut = 0;
};

// \n, \r\n and \r each end a row; one line break at the very end is ignored. Only the values
// that fit are made into strings: the rest of a clipboard of any size is only counted.
TFittedBlock FitBlock(QStringView text, int rows, int cols);
