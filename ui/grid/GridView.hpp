// The Qt view behind TStringGrid: current cell, editing mode, Tab and the key press event.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "ui/KeyPress.hpp"
#include "ui/NotifyEvent.hpp"
#include "ui/grid/GridModel.hpp"

class FixedHeader;
class FixedCorner;

// Every character typed into the grid or into its cell editor reaches the key press handler once,
// before the grid or the editor acts on it. Once a cell is being edited the grid stays in editing
// mode: moving the current cell or getting the focus back opens the editor of the current cell.
// Fixed rows and columns are drawn in headers beside the data cells, so they stay in view while
// the data cells scroll.
class GridView final : public QTableView {
  public:
    explicit GridView(QWidget* parent);

    GridModel& Cells() { return *model_; }
    const GridModel& Cells() const { return *model_; }
    void SetKeyPress(TKeyPressEvent handler) { keyPress_ = std::move(handler); }

    // Counts and fixed numbers through here keep the current cell an ordinary cell in the grid.
    void SetColCount(int count);
    void SetRowCount(int count);
    void SetFixedCols(int count);
    void SetFixedRows(int count);
    void SetEditable(bool editable);
    bool EditorOpen() const { return editor_ != nullptr; }
    // A data cell becomes current and comes into view; any other is left alone.
    void SetCurrentCell(int col, int row);

    void SetColWidth(int col, int width);
    int ColWidth(int col) const;
    int RowHeight(int row) const;
    // Widths of the first count columns, heights of the first count rows, together.
    int FixedColsWidth(int count) const;
    int FixedRowsHeight(int count) const;
    // Draws a fixed cell as the grid draws its cells, grid lines included.
    void PaintFixedCell(QPainter& painter, const QRect& rect, int col, int row) const;
    // Where cell [col, row] is drawn, in the grid's own coordinates; scrolled-away cells lie
    // outside the viewport.
    QRect ShownRect(int col, int row) const;

    // The first data row in view, and scrolling that row to the top (as far as the grid goes).
    int TopRow() const;
    void SetTopRow(int row);
    // Grids whose rows line up: each scrolls down as far as the one that needs it most, so that
    // every top row is in reach of all of them.
    void ShareRowRange(const std::vector<GridView*>& partners);

    // A paste of the clipboard's text at the current cell: a text with tabs or line breaks
    // fills a block of cells, one value goes into the cell or its open editor.
    void Paste();
    // The selected range, tab-separated lines, onto the clipboard.
    void CopySelection();
    // A command of the context menu after the clipboard's; an empty command removes the caption.
    void SetMenuCommand(const QString& caption, TNotifyEvent command);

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
    bool KeyAtGrid(QKeyEvent& event);
    bool KeyInEditor(QKeyEvent& event);
    bool Deliver(char32_t& key);
    void Forward(QKeyEvent& event, char32_t key);
    void MoveByTab(bool forward);
    void MoveCurrent(int col, int row);
    void KeepCurrentOrdinary();
    void OpenEditor();
    void EndEditing();
    void ShowFixed();
    void ApplySharedRowRange();
    void LineUpRows();
    bool ClipboardKey(QKeyEvent& event);
    void PasteBlock(const QString& text);
    // The context menu at a point of the viewport; from the keyboard at the current cell.
    void ShowMenu(QPoint at);
    void ShowMenuAtCurrentCell();

    GridModel* model_;  // a child of the view
    FixedHeader* top_;
    FixedHeader* side_;
    FixedCorner* corner_;
    std::map<int, int> widths_;  // columns given a width of their own
    std::vector<QPointer<GridView>> rowPartners_;
    int ownLastTop_ = 0;  // the last top row's scroll position this grid alone would need
    TKeyPressEvent keyPress_;
    std::vector<std::pair<QString, TNotifyEvent>> menuCommands_;  // in the order first set
    QPointer<QLineEdit> editor_;
    QString textAtOpen_;
    // Editing mode, which outlives an editor closed because the focus went elsewhere.
    bool editing_ = false;
    // An editor is being closed: the focus passing back to the view must not reopen it.
    bool closing_ = false;
    // A key the handler has seen already, on its way to the editor.
    const QKeyEvent* handled_ = nullptr;
};
