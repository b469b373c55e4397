// The grid's copy and paste: blocks of cells to and from the clipboard.
#pragma once

#include <functional>

#include "ui/NotifyEvent.hpp"

class CellEditing;
class GridModel;
class QAbstractItemView;
class QKeyEvent;
class QString;

class GridClipboard {
  public:
    GridClipboard(QAbstractItemView& view, GridModel& cells, CellEditing& editing);

    // A paste of the clipboard's text at the current cell: a text with tabs or line breaks
    // fills a block of cells, one value goes into the cell or its open editor.
    void Paste();
    // The selected range, tab-separated lines, onto the clipboard.
    void CopySelection();
    // Copy and paste by their keys; true when the key was one of them and acted on.
    bool Key(const QKeyEvent& event);
    // Runs the change a block paste makes to the cells; by default it just makes it.
    void SetBlockChange(std::function<void(const TNotifyEvent& change)> run);

  private:
    void PasteBlock(const QString& text);

    QAbstractItemView& view_;
    GridModel& cells_;
    CellEditing& editing_;
    std::function<void(const TNotifyEvent&)> blockChange_;
};
