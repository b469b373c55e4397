#include "ui/grid/CellEditor.hpp"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/HeldBackNotices.hpp"
#include "ui/KeyChar.hpp"

void CellEditor::Type(QKeyEvent& event) {
    QLineEdit::event(&event);
}

void CellEditor::SetEditMode(bool edit) {
    editMode_ = edit;
    if (edit)
        end(false);
    else
        SelectWhole();
}

// The caret at the start: a screen reader reads the line at the caret when the editor gets the
// focus, and from the end of the text it reads one character short.
void CellEditor::SelectWhole() {
    if (selectedText() != text() || cursorPosition() != 0)
        setSelection(int(text().size()), -int(text().size()));
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
    QLineEdit::keyPressEvent(event);
    if (KeyChar(*event) != 0) event->accept();
}

void CellEditor::focusInEvent(QFocusEvent* event) {
    const HeldBackNotices entering({this});
    QLineEdit::focusInEvent(event);
}

void CellEditor::focusOutEvent(QFocusEvent* event) {
    if (event->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    QFocusEvent keepSelection(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QLineEdit::focusOutEvent(&keepSelection);
}

void CellEditor::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) editMode_ = true;
    QLineEdit::mousePressEvent(event);
}
