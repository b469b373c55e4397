/*
 * Forwards a form's grid calls to a GridView: texts and notes go straight to its cell model, while
 * counts, widths and the current cell are set through the view. In the other direction, the
 * constructor hooks the view's keys, column sizing, block pastes and model changes to the public
 * handlers. ScrollRowsTogether links the vertical scroll bars of several grids through their row
 * alignments.
 */
#include "ui/TStringGrid.hpp"

#include <QScrollBar>
#include <memory>
#include <utility>
#include <vector>

#include "ui/grid/GridView.hpp"
#include "ui/grid/RowAlignment.hpp"

TStringGrid::TStringGrid(QWidget* parent)
    : TControl(new GridView(parent)), view_(static_cast<GridView*>(Handle())) {
    // The handler is looked up at each key, so it may be assigned or replaced after construction.
    // The key travels by reference, so a handler's change to it reaches the view.
    view_->SetKeyPress([this](char32_t& key) {
        if (OnKeyPress) OnKeyPress(key);
    });
    view_->SetColumnSized([this] {
        if (OnColumnSized) OnColumnSized();
    });
    // With an owner's handler set, nothing here makes the change: the handler must call it, or the
    // paste has no effect.
    view_->Clipboard().SetBlockChange([this](const TNotifyEvent& change) {
        if (OnBlockChange)
            OnBlockChange(change);
        else
            change();
    });
    QObject::connect(&view_->Cells(), &GridModel::dataChanged, view_, [this] {
        if (OnChange) OnChange();
    });
}

TStringGrid::~TStringGrid() = default;

std::string TStringGrid::Cells(int col, int row) const {
    return view_->Cells().Text(col, row);
}

void TStringGrid::SetCells(int col, int row, const std::string& text) {
    view_->Cells().SetText(col, row, text);
}

void TStringGrid::SetCellNote(int col, int row, const std::string& note) {
    view_->Cells().SetNote(col, row, QString::fromStdString(note));
}

int TStringGrid::ColCount() const {
    return view_->Cells().Cols();
}
int TStringGrid::RowCount() const {
    return view_->Cells().Rows();
}
void TStringGrid::SetColCount(int count) {
    view_->SetColCount(count);
}
void TStringGrid::SetRowCount(int count) {
    view_->SetRowCount(count);
}
int TStringGrid::FixedCols() const {
    return view_->Cells().FixedCols();
}
int TStringGrid::FixedRows() const {
    return view_->Cells().FixedRows();
}
void TStringGrid::SetFixedCols(int count) {
    view_->SetFixedCols(count);
}
void TStringGrid::SetFixedRows(int count) {
    view_->SetFixedRows(count);
}
void TStringGrid::SetColWidth(int col, int width) {
    view_->SetColWidth(col, width);
}

int TStringGrid::ColumnNeed(int col) const {
    return view_->ColumnNeed(col);
}
void TStringGrid::GrowColumns(int room) {
    view_->GrowColumns(room);
}
int TStringGrid::WidthLacking(int width) const {
    return view_->WidthLacking(width);
}

void TStringGrid::SetEditable(bool editable) {
    view_->SetEditable(editable);
}
bool TStringGrid::EditorMode() const {
    return view_->EditorOpen();
}

int TStringGrid::Col() const {
    // Column and row are −1 when no cell is current.
    return view_->currentIndex().column();
}
int TStringGrid::Row() const {
    return view_->currentIndex().row();
}
void TStringGrid::SetCurrentCell(int col, int row) {
    view_->SetCurrentCell(col, row);
}

void TStringGrid::SetMenuCommand(const std::string& caption, TNotifyEvent command) {
    view_->Menu().SetCommand(QString::fromStdString(caption), std::move(command));
}

void TStringGrid::SetMenuItem(const TMenuItem& item) {
    view_->Menu().SetItem(item);
}

void TStringGrid::SetMenuOrder(std::vector<std::string> captions) {
    view_->Menu().SetOrder(std::move(captions));
}

void ScrollRowsTogether(std::initializer_list<TStringGrid*> grids) {
    std::vector<GridView*> views;
    for (TStringGrid* grid : grids) views.push_back(grid->view_);
    std::vector<RowAlignment*> rows;
    for (GridView* view : views) rows.push_back(&view->Rows());
    // Each alignment receives the complete list, itself included, so the list is filled before the
    // first Share.
    for (RowAlignment* row : rows) row->Share(rows);
    // Moving the others scrolls them too; they must not move the grid that started it.
    auto following = std::make_shared<bool>(false);
    // Every connection keeps plain pointers to all the views, so none may be destroyed while
    // another can still scroll.
    for (GridView* leader : views) {
        QObject::connect(leader->verticalScrollBar(), &QScrollBar::valueChanged, leader,
                         [views, leader, following] {
                             // Say the leader scrolls to row 40 and a shorter grid can only reach
                             // row 12: that grid's own valueChanged arrives while the flag is set
                             // and returns here. Otherwise it would pull the leader back to 12.
                             // All the connections share the one flag.
                             if (*following) return;
                             *following = true;
                             for (GridView* view : views)
                                 if (view != leader)
                                     view->Rows().SetTopRow(leader->Rows().TopRow());
                             *following = false;
                         });
    }
}
