/*
 * Converts between a system's rows of n + 1 texts and the window's fixed grid of cells.
 */
#include "system/SystemCells.hpp"

#include "platform/Convert.hpp"

TSystemCells CellsOf(const TSystemTexts& texts) {
    TSystemCells cells;
    cells.Order = texts.Order();
    cells.OrderField = IntToText(cells.Order);
    cells.Precision = texts.Precision;
    for (int i = 1; i <= cells.Order; ++i) {
        for (int j = 1; j <= cells.Order; ++j) cells.At(i, j) = texts.Rows[i - 1][j - 1];
        // At order 2, Rows[0] holds two coefficients, then the right-hand side at index 2.
        cells.B[i - 1] = texts.Rows[i - 1][cells.Order];
    }
    return cells;
}

// Cells beyond the order are dropped, so CellsOf cannot bring them back.
TSystemTexts TextsOf(const TSystemCells& cells) {
    TSystemTexts texts{cells.Precision, {}};
    for (int i = 1; i <= cells.Order; ++i) {
        texts.Rows.emplace_back();
        for (int j = 1; j <= cells.Order; ++j) texts.Rows.back().push_back(cells.At(i, j));
        texts.Rows.back().push_back(cells.B[i - 1]);
    }
    return texts;
}
