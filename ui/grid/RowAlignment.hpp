// Keeping a grid's rows on one line with those of the grids beside it, at every scroll position.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class GridModel;
class QHeaderView;
class QModelIndex;
class QTableView;

// A child of its view. The rows scroll one at a time: the scroll position counts the rows shown
// above the top one.
class RowAlignment final : public QObject {
  public:
    // side is the view's vertical header, whose offset places the rows in the cells; moved
    // redraws the view once its rows stand elsewhere without a scroll.
    RowAlignment(QTableView& view, QHeaderView& side, const GridModel& cells,
                 std::function<void()> moved);

    // The first data row in view, and scrolling that row to the top (as far as the grid goes).
    int TopRow() const;
    void SetTopRow(int row);
    // Grids whose rows line up (this one among them): each scrolls down as far as the one that
    // needs it most, so that every top row is in reach of all of them.
    void Share(const std::vector<RowAlignment*>& partners);

    // What the view tells: its own scroll range was laid out anew, it scrolled up or down, it
    // brought a cell into view.
    void RangeChanged();
    void LineUp();
    void KeepInViewOfAll(const QModelIndex& index);

  private:
    void ApplySharedRange();

    QTableView& view_;
    QHeaderView& side_;
    const GridModel& cells_;
    std::function<void()> moved_;
    std::vector<QPointer<RowAlignment>> partners_;
    int ownLastTop_ = 0;  // the last top row's scroll position this grid alone would need
};
