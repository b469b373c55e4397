// The Qt view behind TStringGrid: current cell, editing mode, Tab and the key press event.
#pragma once

#include <QPointer>
#include <QTableView>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "ui/KeyPress.hpp"
#include "ui/grid/CellEditing.hpp"
#include "ui/grid/CellEditor.hpp"
#include "ui/grid/GridClipboard.hpp"
#include "ui/grid/GridGeometry.hpp"
#include "ui/grid/GridMenu.hpp"
#include "ui/grid/GridModel.hpp"

class FixedHeader;
class FixedCorner;
class RowAlignment;

// Every character typed into the grid or into its cell editor reaches the key press handler once,
// before the grid or the editor acts on it. Once a cell is being edited the grid stays in editing
// mode: moving the current cell or getting the focus back opens the editor of the current cell,
// in enter mode (see CellEditor).
// Fixed rows and columns are drawn in headers beside the data cells, so they stay in view while
// the data cells scroll.
class GridView final : public QTableView, public GridGeometry, public CellEditing {
  public:
    explicit GridView(QWidget* parent);

    GridModel& Cells() { return *model_; }
    const GridModel& Cells() const override { return *model_; }
    GridClipboard& Clipboard() { return clipboard_; }
    GridMenu& Menu() { return menu_; }
    void SetKeyPress(TKeyPressEvent handler) { keyPress_ = std::move(handler); }
    // After the user has sized a column from the keyboard.
    void SetColumnSized(std::function<void()> sized) { columnSized_ = std::move(sized); }

    // Counts and fixed numbers through here keep the current cell an ordinary cell in the grid.
    void SetColCount(int count);
    void SetRowCount(int count);
    void SetFixedCols(int count);
    void SetFixedRows(int count);
    void SetEditable(bool editable);
    bool EditorOpen() const { return editor_ != nullptr; }
    QLineEdit* Editor() const override { return editor_; }
    void EndEditing() override;
    // A data cell becomes current and comes into view; any other is left alone.
    void SetCurrentCell(int col, int row);

    void SetColWidth(int col, int width);
    // Pixels more than its width a data column needs to show its longest text whole; none for a
    // column the user has sized.
    int ColumnNeed(int col) const;
    // Spreads room over the data columns not sized by the user, each up to its need; the widths
    // given stay the columns' own (ColWidth).
    void GrowColumns(int room);
    // Pixels more than the width given that the view needs to show its texts whole once its
    // columns have grown to their needs, and its columns the user has sized whole: beside its
    // vertical scroll bar where the rows will need one, and never fewer than the columns grow by.
    // None where no text is cut.
    int WidthLacking(int width) const;
    int ColWidth(int col) const override;
    int RowHeight(int row) const override;
    int FixedColsWidth(int count) const override;
    int FixedRowsHeight(int count) const override;
    void PaintFixedCell(QPainter& painter, const QRect& rect, int col, int row) const override;
    QRect ShownRect(int col, int row) const override;

    // The top row, and the rows lined up with those of other grids.
    RowAlignment& Rows() { return *rows_; }

  protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyboardSearch(const QString&) override {}

  private:
    // Where a key was typed: at the grid itself, or into its open cell editor.
    enum class KeyOrigin { Grid, Editor };
    // Every key typed into the grid or its editor, before either acts on it; true when dealt with.
    bool RouteKey(QKeyEvent& event, KeyOrigin origin);
    bool Deliver(char32_t& key);
    void Forward(QKeyEvent& event, char32_t key);
    void MoveByTab(bool forward);
    static std::optional<CursorAction> CellMove(const QKeyEvent& event, bool editMode);
    void MoveByKey(CursorAction action, Qt::KeyboardModifiers mods);
    void HandOverEditor(const QModelIndex& next);
    void MoveCurrent(int col, int row);
    // Ctrl+Plus and Ctrl+Minus: the current column wider or narrower by a step, the user's width
    // from then on, as a border dragged at the header gives it.
    void SizeCurrentColumn(int step);
    void ShowCurrentTip();
    void KeepCurrentOrdinary();
    void OpenEditor();
    void ShowFixed();
    int WidestText(int col) const;
    bool RowsWillScroll() const;

    GridModel* model_;  // a child of the view
    GridClipboard clipboard_;
    GridMenu menu_;
    FixedHeader* top_;
    FixedHeader* side_;
    FixedCorner* corner_;
    RowAlignment* rows_;         // a child of the view
    std::map<int, int> widths_;  // columns given a width of their own
    std::set<int> userSized_;    // by the user, at the header's border
    bool growing_ = false;       // columns being widened for the room: not the user's sizing
    TKeyPressEvent keyPress_;
    std::function<void()> columnSized_;
    QPointer<CellEditor> editor_;
    QString textAtOpen_;
    // Editing mode, which outlives an editor closed because the focus went elsewhere.
    bool editing_ = false;
    // An editor is being closed: the focus passing back to the view must not reopen it.
    bool closing_ = false;
};
