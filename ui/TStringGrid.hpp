// A grid of text cells addressed [column, row] from 0, fixed header rows and columns included.
// Fixed rows and columns stay in view while the data cells scroll. Shift+Insert and the context
// menu of a data cell paste the clipboard's text there: tab-separated lines fill a block from
// the current cell, asking before filled cells are overwritten and telling how many values did
// not fit. Ctrl+C (when the key press handler passes it) and the menu copy the selected range as
// tab-separated lines. The menu key and Shift+F10 open the context menu at the current cell.
// A cell that cuts its text shows it whole in its tooltip, whether pointed at or reached by the
// keyboard. Ctrl+Plus and Ctrl+Minus widen and narrow the current column, as dragging its border
// at the header does.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/KeyPress.hpp"
#include "ui/MenuItem.hpp"
#include "ui/NotifyEvent.hpp"
#include "ui/TControl.hpp"

class GridView;

class TStringGrid : public TControl {
  public:
    // 5 × 5 cells of 64 × 24 pixels, one fixed row and one fixed column, editable.
    explicit TStringGrid(QWidget* parent);
    ~TStringGrid() override;

    // Texts live in the grid's own storage, whatever the counts: cells outside them keep their
    // texts hidden and show them again when the grid grows. A cell never written reads empty.
    std::string Cells(int col, int row) const;
    void SetCells(int col, int row, const std::string& text);

    // A note on a cell: its tooltip, and told to screen readers after the cell's place. A changed
    // text anywhere in the grid takes every note away; an empty note takes the cell's away.
    void SetCellNote(int col, int row, const std::string& note);

    int ColCount() const;
    int RowCount() const;
    // Below 1 counts as 1. A count not above the fixed ones lowers them to count − 1.
    void SetColCount(int count);
    void SetRowCount(int count);
    int FixedCols() const;
    int FixedRows() const;
    void SetFixedCols(int count);
    void SetFixedRows(int count);
    void SetColWidth(int col, int width);
    // Pixels more than its width a column needs to show its longest text whole (none once the
    // user has sized it), and room spread over the columns up to those needs.
    int ColumnNeed(int col) const;
    void GrowColumns(int room);
    // Pixels more than the width given that the grid needs to show its longest texts whole once
    // its columns have grown, and the columns the user has sized whole: beside its vertical
    // scroll bar where its rows will scroll. At least what the columns need; none where no text
    // is cut.
    int WidthLacking(int width) const;

    // Editable: cell editing, Tab moves between cells and never leaves the grid.
    // Not editable: no editing, Tab leaves the grid.
    void SetEditable(bool editable);
    bool EditorMode() const;  // a cell editor is open

    // The current cell.
    int Col() const;
    int Row() const;
    // Makes a data cell current and scrolls it into view.
    void SetCurrentCell(int col, int row);

    // A command of the context menu, after Copy and Paste, run like a button's click: refused
    // while another handler runs. Setting a caption again replaces its command; an empty command
    // takes the caption off the menu.
    void SetMenuCommand(const std::string& caption, TNotifyEvent command);
    // The same, with the keys shown beside it, greyed out, or as a submenu (TMenuItem).
    void SetMenuItem(const TMenuItem& item);
    // Commands of these captions stand last, in this order, whenever each is set; the others
    // before them in the order first set.
    void SetMenuOrder(std::vector<std::string> captions);

    // A block paste's change of the cells, handed to the owner to make (and to take back later);
    // without one the paste makes it itself.
    std::function<void(const TNotifyEvent& change)> OnBlockChange;
    // After any change of a cell's text, by the user or the program.
    TNotifyEvent OnChange;
    // After the user has sized a column from the keyboard.
    TNotifyEvent OnColumnSized;

    TKeyPressEvent OnKeyPress;

  private:
    friend void ScrollRowsTogether(std::initializer_list<TStringGrid*> grids);
    GridView* view_;  // owned by the Qt widget tree
};

// Grids whose rows belong together: whatever scrolls one of them vertically shows the same data
// rows in the others, as far as each goes. Horizontal scrolling stays each grid's own.
void ScrollRowsTogether(std::initializer_list<TStringGrid*> grids);
