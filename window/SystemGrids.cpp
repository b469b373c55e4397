/*
 * Carries the system's texts between the window's controls and plain values. SystemOfOrder reads
 * only the equations within the order, while CellsShown and HoldsText go through all MaxOrder
 * rows, hidden ones included. ShowChanged writes the difference between two such snapshots back
 * and passes a new order through ApplyOrder. Cells are addressed column first, so A's element (i,
 * j) is Cells(j, i), and row 0 is left to the headers.
 */
#include "window/SystemGrids.hpp"

#include <utility>

#include "platform/Convert.hpp"
#include "ui/TEdit.hpp"
#include "ui/TStringGrid.hpp"

TSystemGrids::TSystemGrids(int& order, TEdit& orderField, TEdit& precision, TStringGrid& a,
                           TStringGrid& b, TStringGrid& x, TNotifyEvent shareRoom)
    : order_(order),
      orderField_(orderField),
      precision_(precision),
      a_(a),
      b_(b),
      x_(x),
      shareRoom_(std::move(shareRoom)) {
    // OnChange is looked up at each call, so it may be set after construction; while rewriting_ is
    // true the event is dropped.
    const auto changed = [this] {
        if (!rewriting_ && OnChange) OnChange();
    };
    a_.OnChange = changed;
    b_.OnChange = changed;
    precision_.OnChange = changed;
}

void TSystemGrids::ApplyOrder(int n) {
    order_ = n;
    ResizeGrids();
    LabelHeaders();
}

// Only the coefficient grid has a column per unknown; the other two keep their single column.
void TSystemGrids::ResizeGrids() {
    // One more than the order, for the header row and column: order 3 gives A 4 by 4.
    a_.SetRowCount(order_ + 1);
    a_.SetColCount(order_ + 1);
    b_.SetRowCount(order_ + 1);
    x_.SetRowCount(order_ + 1);
    // Runs last, when all three grids have their new size.
    shareRoom_();
}

void TSystemGrids::LabelHeaders() {
    for (int c = 1; c <= order_; ++c) {
        a_.SetCells(c, 0, " i=" + IntToText(c));
        a_.SetCells(0, c, " j=" + IntToText(c));
    }
}

// Each row ends with its right-hand side: order 2 gives two rows of three texts.
TSystemTexts TSystemGrids::SystemOfOrder() const {
    TSystemTexts texts{precision_.Text(), {}};
    for (int i = 1; i <= order_; ++i) {
        texts.Rows.emplace_back();
        for (int j = 1; j <= order_; ++j) texts.Rows.back().push_back(a_.Cells(j, i));
        texts.Rows.back().push_back(b_.Cells(0, i));
    }
    return texts;
}

TSystemCells TSystemGrids::CellsShown() const {
    TSystemCells cells;
    cells.Order = order_;
    cells.OrderField = orderField_.Text();
    cells.Precision = precision_.Text();
    for (int i = 1; i <= MaxOrder; ++i) {
        for (int j = 1; j <= MaxOrder; ++j) cells.At(i, j) = a_.Cells(j, i);
        // B counts from 0, the grid's equations from 1.
        cells.B[i - 1] = b_.Cells(0, i);
    }
    return cells;
}

void TSystemGrids::ShowChanged(const TSystemCells& to, const TSystemCells& from) {
    rewriting_ = true;
    if (to.OrderField != from.OrderField) orderField_.SetText(to.OrderField);
    if (to.Precision != from.Precision) precision_.SetText(to.Precision);
    for (int i = 1; i <= MaxOrder; ++i) {
        for (int j = 1; j <= MaxOrder; ++j)
            if (to.At(i, j) != from.At(i, j)) a_.SetCells(j, i, to.At(i, j));
        if (to.B[i - 1] != from.B[i - 1]) b_.SetCells(0, i, to.B[i - 1]);
    }
    // Comes after the texts, so shareRoom_ runs with the new values in place.
    if (to.Order != from.Order) ApplyOrder(to.Order);
    rewriting_ = false;
}

bool TSystemGrids::HoldsText() const {
    if (!precision_.Text().empty()) return true;
    for (int i = 1; i <= MaxOrder; ++i) {
        if (!b_.Cells(0, i).empty()) return true;
        for (int j = 1; j <= MaxOrder; ++j)
            if (!a_.Cells(j, i).empty()) return true;
    }
    return false;
}

void TSystemGrids::SetMenuItem(const TMenuItem& item) {
    a_.SetMenuItem(item);
    b_.SetMenuItem(item);
}

void TSystemGrids::SetMenuCommand(const std::string& caption, TNotifyEvent command) {
    // A gets a copy first; the move must come last.
    a_.SetMenuCommand(caption, command);
    b_.SetMenuCommand(caption, std::move(command));
}

void TSystemGrids::SetOnBlockChange(const std::function<void(const TNotifyEvent& change)>& make) {
    a_.OnBlockChange = make;
    b_.OnBlockChange = make;
}
