#include "ui/grid/RowAlignment.hpp"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <utility>

#include "ui/grid/GridModel.hpp"

RowAlignment::RowAlignment(QTableView& view, QHeaderView& side, const GridModel& cells,
                           std::function<void()> moved)
    : QObject(&view), view_(view), side_(side), cells_(cells), moved_(std::move(moved)) {}

int RowAlignment::TopRow() const {
    int shown = view_.verticalScrollBar()->value();
    for (int row = 0; row < cells_.Rows(); ++row) {
        if (view_.isRowHidden(row)) continue;
        if (shown-- == 0) return row;
    }
    return cells_.Rows() - 1;
}

void RowAlignment::SetTopRow(int row) {
    int above = 0;
    for (int r = 0; r < row && r < cells_.Rows(); ++r) above += view_.isRowHidden(r) ? 0 : 1;
    view_.verticalScrollBar()->setValue(above);
}

void RowAlignment::Share(const std::vector<RowAlignment*>& partners) {
    partners_.assign(partners.begin(), partners.end());
    ApplySharedRange();
}

void RowAlignment::RangeChanged() {
    ownLastTop_ = view_.verticalScrollBar()->maximum();
    ApplySharedRange();
}

void RowAlignment::ApplySharedRange() {
    int lastTop = ownLastTop_;
    for (const RowAlignment* partner : partners_)
        if (partner) lastTop = std::max(lastTop, partner->ownLastTop_);
    for (RowAlignment* partner : partners_) {
        if (!partner) continue;
        partner->view_.verticalScrollBar()->setMaximum(lastTop);
        partner->LineUp();
    }
}

// Qt sets the last row on the bottom edge of the cells once scrolled to the end. That edge lies
// higher in a grid with a horizontal scroll bar than in one without, so the rows of linked grids
// would part there: all of them take the offset of the shortest, whose last row then ends on its
// bottom edge while the others keep a strip free below theirs.
void RowAlignment::LineUp() {
    if (partners_.empty()) return;
    const QScrollBar* bar = view_.verticalScrollBar();
    int offset = side_.sectionPosition(TopRow());
    if (bar->maximum() > 0 && bar->value() == bar->maximum()) {
        offset = 0;
        for (const RowAlignment* partner : partners_)
            if (partner)
                offset =
                    std::max(offset, partner->side_.length() - partner->view_.viewport()->height());
    }
    if (side_.offset() == offset) return;
    side_.setOffset(offset);
    moved_();
}

// A row brought into view in one grid must be in view in the linked grids too, whose cells may
// reach less far down: scrolled on until it is in the shortest of them.
void RowAlignment::KeepInViewOfAll(const QModelIndex& index) {
    if (partners_.empty() || !index.isValid()) return;
    int height = view_.viewport()->height();
    for (const RowAlignment* partner : partners_)
        if (partner) height = std::min(height, partner->view_.viewport()->height());
    QScrollBar* bar = view_.verticalScrollBar();
    while (view_.visualRect(index).bottom() >= height && bar->value() < bar->maximum())
        bar->setValue(bar->value() + 1);
}
