#include "ui/grid/CellEditor.hpp"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/KeyChar.hpp"

void CellEditor::Type(QKeyEvent& event) {
    QLineEdit::event(&event);
}

void CellEditor::SetEditMode(bool edit) {
    editMode_ = edit;
    if (edit)
        end(false);
    else
        selectAll();
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
    QLineEdit::keyPressEvent(event);
    if (KeyChar(*event) != 0) event->accept();
}

void CellEditor::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) editMode_ = true;
    QLineEdit::mousePressEvent(event);
}
