// The editor of a grid's cell: a line edit behind the grid's key routing.
#pragma once

#include <QLineEdit>

// The routing sees every key first (through the delegate) and decides which reach the editor.
// An editor opens in enter mode, as a spreadsheet's cell does: the arrows move between cells and
// typing replaces the selected text. Edit mode (F2, a double click, a click into the text) gives
// the arrows to the caret.
class CellEditor final : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

    // A key the routing has dealt with, typed as the editor types it, with no filter seeing it
    // again.
    void Type(QKeyEvent& event);

    bool EditMode() const { return editMode_; }
    // Edit mode with the caret after the text; enter mode with the whole text selected.
    void SetEditMode(bool edit);
    // The whole text selected, as in enter mode.
    void SelectWhole();

  protected:
    // A key with a character has been through the routing: when the editor has no use for it, it
    // goes no further. Keys without one (Up, Down) go on to the grid, which moves the current cell.
    void keyPressEvent(QKeyEvent* event) override;
    // Screen readers hear of the editor as the focus comes, its value whole: no news of the caret
    // or selection Qt sets on the way in, which they would read first, as a part of the value.
    void focusInEvent(QFocusEvent* event) override;
    // The editor keeps its selection when the keyboard leaves it, for the next cell's editor or
    // another control: a screen reader would read the text unselected, about a cell left behind.
    void focusOutEvent(QFocusEvent* event) override;
    // A click into the text puts the caret there, to edit.
    void mousePressEvent(QMouseEvent* event) override;

  private:
    bool editMode_ = false;
};
