// The editor of a grid's cell: a line edit behind the grid's key routing.
#pragma once

#include <QLineEdit>

// The routing sees every key first (through the delegate) and decides which reach the editor.
class CellEditor final : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

    // A key the routing has dealt with, typed as the editor types it, with no filter seeing it
    // again.
    void Type(QKeyEvent& event);

  protected:
    // A key with a character has been through the routing: when the editor has no use for it, it
    // goes no further. Keys without one (Up, Down) go on to the grid, which moves the current cell.
    void keyPressEvent(QKeyEvent* event) override;
};
