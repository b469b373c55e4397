// Where a grid's cells lie and how its fixed cells are drawn: what the fixed headers and the
// accessible table ask of the view that shows the grid.
#pragma once

#include <QRect>

class GridModel;
class QPainter;

class GridGeometry {
  public:
    virtual const GridModel& Cells() const = 0;
    virtual int ColWidth(int col) const = 0;
    virtual int RowHeight(int row) const = 0;
    // Widths of the first count columns, heights of the first count rows, together.
    virtual int FixedColsWidth(int count) const = 0;
    virtual int FixedRowsHeight(int count) const = 0;
    // Where cell [col, row] is drawn, in the view's own coordinates; scrolled-away cells lie
    // outside the viewport.
    virtual QRect ShownRect(int col, int row) const = 0;
    // Draws a fixed cell as the grid draws its cells, grid lines included.
    virtual void PaintFixedCell(QPainter& painter, const QRect& rect, int col, int row) const = 0;

  protected:
    ~GridGeometry() = default;
};
