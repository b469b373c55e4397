// The fixed rows above and the fixed columns beside a grid's data cells: they stay in place
// while the data cells scroll under them, as the frame of the grid.
#pragma once

#include <QHeaderView>

class GridGeometry;

// A horizontal header shows the fixed rows over each data column, a vertical one the fixed
// columns beside each data row; each fixed cell is drawn as the grid draws it.
class FixedHeader final : public QHeaderView {
  public:
    // A header of view; grid gives the cells, their sizes and how they are drawn.
    FixedHeader(Qt::Orientation orientation, QAbstractItemView& view, const GridGeometry& grid);

    // Where cell [section, fixed] (horizontal) or [fixed, section] (vertical) is drawn, in the
    // header's viewport.
    QRect FixedCellRect(int section, int fixed) const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    // The wheel over the frame scrolls the data cells, as over the cells themselves.
    void wheelEvent(QWheelEvent* event) override;

  private:
    QAbstractItemView& view_;
    const GridGeometry& grid_;
};

// The corner where the fixed rows and columns meet.
class FixedCorner final : public QWidget {
  public:
    FixedCorner(QWidget& view, const GridGeometry& grid);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const GridGeometry& grid_;
};
