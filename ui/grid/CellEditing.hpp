// The grid's cell editor as its clipboard sees it.
#pragma once

class QLineEdit;

class CellEditing {
  public:
    // The open cell editor; null while browsing.
    virtual QLineEdit* Editor() const = 0;
    // Closes the editor, if one is open, and leaves editing mode.
    virtual void EndEditing() = 0;

  protected:
    ~CellEditing() = default;
};
