#include "ui/grid/CellEditor.hpp"

#include <QKeyEvent>

#include "ui/KeyChar.hpp"

void CellEditor::Type(QKeyEvent& event) {
    QLineEdit::event(&event);
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
    QLineEdit::keyPressEvent(event);
    if (KeyChar(*event) != 0) event->accept();
}
