/*
 * Draws the fixed cells around a grid's data: two headers line up with the data columns and rows,
 * and a corner widget fills the place where they meet. Along the data, a header takes positions
 * and sizes from its own sections, so it follows scrolling and resizing; across it, they come from
 * the grid's geometry. The painting itself is left to the grid.
 */
#include "ui/grid/FixedHeader.hpp"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>

#include "ui/grid/GridGeometry.hpp"
#include "ui/grid/GridModel.hpp"

FixedHeader::FixedHeader(Qt::Orientation orientation, QAbstractItemView& view,
                         const GridGeometry& grid)
    : QHeaderView(orientation, &view), view_(view), grid_(grid) {
    setSectionsClickable(false);
    setHighlightSections(false);
    // Without this the style's own minimum would keep narrower columns and rows from their set
    // size.
    setMinimumSectionSize(1);
    // Columns are widened by dragging the border between two headers, as in a spreadsheet, and
    // fitted to their widest text by a double click on it; rows keep their height.
    setSectionResizeMode(orientation == Qt::Horizontal ? QHeaderView::Interactive
                                                       : QHeaderView::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

// FixedRowsHeight(n) and FixedColsWidth(n) serve here as the offset of fixed line n, and in
// sizeHint, given the full count, as the header's whole depth.
QRect FixedHeader::FixedCellRect(int section, int fixed) const {
    const int along = sectionViewportPosition(section);
    const int size = sectionSize(section);
    if (orientation() == Qt::Horizontal)
        return {along, grid_.FixedRowsHeight(fixed), size, grid_.RowHeight(fixed)};
    return {grid_.FixedColsWidth(fixed), along, grid_.ColWidth(fixed), size};
}

QSize FixedHeader::sizeHint() const {
    if (orientation() == Qt::Horizontal)
        return {length(), grid_.FixedRowsHeight(grid_.Cells().FixedRows())};
    return {grid_.FixedColsWidth(grid_.Cells().FixedCols()), length()};
}

void FixedHeader::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().brush(QPalette::Base));
    const bool across = orientation() == Qt::Horizontal;
    const int fixed = across ? grid_.Cells().FixedRows() : grid_.Cells().FixedCols();
    for (int section = 0; section < count(); ++section) {
        if (isSectionHidden(section)) continue;
        for (int i = 0; i < fixed; ++i) {
            const QRect rect = FixedCellRect(section, i);
            if (!rect.intersects(event->rect())) continue;
            grid_.PaintFixedCell(painter, rect, across ? section : i, across ? i : section);
        }
    }
}

void FixedHeader::wheelEvent(QWheelEvent* event) {
    QCoreApplication::sendEvent(view_.viewport(), event);
}

FixedCorner::FixedCorner(QWidget& view, const GridGeometry& grid) : QWidget(&view), grid_(grid) {}

// Nothing here scrolls, so offsets count from the widget's own top left.
void FixedCorner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int row = 0; row < grid_.Cells().FixedRows(); ++row) {
        for (int col = 0; col < grid_.Cells().FixedCols(); ++col) {
            const QRect rect(grid_.FixedColsWidth(col), grid_.FixedRowsHeight(row),
                             grid_.ColWidth(col), grid_.RowHeight(row));
            grid_.PaintFixedCell(painter, rect, col, row);
        }
    }
}
