#include "ui/grid/FixedHeader.hpp"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>

#include "ui/grid/GridView.hpp"

FixedHeader::FixedHeader(Qt::Orientation orientation, GridView& grid)
    : QHeaderView(orientation, &grid), grid_(grid) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setMinimumSectionSize(1);
    // Columns are widened by dragging the border between two headers, as in a spreadsheet, and
    // fitted to their widest text by a double click on it; rows keep their height.
    setSectionResizeMode(orientation == Qt::Horizontal ? QHeaderView::Interactive
                                                       : QHeaderView::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

QRect FixedHeader::FixedCellRect(int section, int fixed) const {
    const int along = sectionViewportPosition(section);
    const int size = sectionSize(section);
    if (orientation() == Qt::Horizontal)
        return {along, grid_.FixedRowsHeight(fixed), size, grid_.RowHeight(fixed)};
    return {grid_.FixedColsWidth(fixed), along, grid_.ColWidth(fixed), size};
}

QSize FixedHeader::sizeHint() const {
    const GridModel& cells = grid_.Cells();
    if (orientation() == Qt::Horizontal)
        return {length(), grid_.FixedRowsHeight(cells.FixedRows())};
    return {grid_.FixedColsWidth(cells.FixedCols()), length()};
}

void FixedHeader::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().brush(QPalette::Base));
    const GridModel& cells = grid_.Cells();
    const bool across = orientation() == Qt::Horizontal;
    const int fixed = across ? cells.FixedRows() : cells.FixedCols();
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
    QCoreApplication::sendEvent(grid_.viewport(), event);
}

FixedCorner::FixedCorner(GridView& grid) : QWidget(&grid), grid_(grid) {}

void FixedCorner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const GridModel& cells = grid_.Cells();
    for (int row = 0; row < cells.FixedRows(); ++row) {
        for (int col = 0; col < cells.FixedCols(); ++col) {
            const QRect rect(grid_.FixedColsWidth(col), grid_.FixedRowsHeight(row),
                             grid_.ColWidth(col), grid_.RowHeight(row));
            grid_.PaintFixedCell(painter, rect, col, row);
        }
    }
}
