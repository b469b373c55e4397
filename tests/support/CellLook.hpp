// What a grid cell shows the eye: the part of it in view, the text it is drawn with, its tooltip.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>
#include <optional>
#include <string>

#include "ui/TStringGrid.hpp"

inline QAbstractItemView* CellsOf(const TStringGrid& grid) {
    return static_cast<QAbstractItemView*>(grid.Handle());
}

// The part of the cell inside the view, as drawn.
inline QImage DrawnCell(const TStringGrid& grid, int col, int row) {
    QAbstractItemView* view = CellsOf(grid);
    const QRect cell = view->visualRect(view->model()->index(row, col));
    return view->viewport()->grab(cell.intersected(view->viewport()->rect())).toImage();
}

// The length of the beginning that the cell shows followed by "…", when it is drawn exactly as
// that beginning and the ellipsis drawn whole; none when it is drawn otherwise (its whole text, or
// a text cut without a mark).
inline std::optional<int> ElidedAfter(TStringGrid& grid, int col, int row) {
    const std::string text = grid.Cells(col, row);
    const QString whole = QString::fromStdString(text);
    const QImage drawn = DrawnCell(grid, col, row);
    QAbstractItemView* view = CellsOf(grid);
    // The style leaves a margin on either side of a cell's text.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int room = drawn.width() / drawn.devicePixelRatio() - 2 * margin;
    std::optional<int> shown;
    for (int length = 0; length < whole.size() && !shown; ++length) {
        const QString beginning = whole.left(length) + QChar(0x2026);
        if (view->fontMetrics().horizontalAdvance(beginning) > room) break;
        grid.SetCells(col, row, beginning.toStdString());
        if (DrawnCell(grid, col, row) == drawn) shown = length;
    }
    grid.SetCells(col, row, text);
    return shown;
}

// The tooltip over the middle of the cell's part in view, as plain text without its line breaks;
// empty when none shows.
inline QString CellTooltip(const TStringGrid& grid, int col, int row) {
    QAbstractItemView* view = CellsOf(grid);
    QToolTip::hideText();
    const QRect cell = view->visualRect(view->model()->index(row, col));
    const QPoint at = cell.intersected(view->viewport()->rect()).center();
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    if (!QToolTip::isVisible()) return {};
    QTextDocument document;
    document.setHtml(QToolTip::text());
    return document.toPlainText().remove(QLatin1Char('\n')).remove(QChar(0x2029));
}
