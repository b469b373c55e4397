// What a user does with the keyboard and the mouse, as the window system delivers it, and what
// a grid then shows. Shared by the tests of the widgets and of the window.
#pragma once

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <string>

#include "ui/TStringGrid.hpp"

// Keys go where the keyboard sends them: to the widget that has the focus.
inline void Type(const std::string& text) {
    for (const char c : text) QTest::keyClick(QApplication::focusWidget(), c);
}

inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// The keyboard is on the control or inside it (a grid's cell editor).
inline bool FocusIn(const TControl& control) {
    const QWidget* focus = QApplication::focusWidget();
    return focus == control.Handle() || control.Handle()->isAncestorOf(focus);
}

// As the window system delivers a click, to the top-level window, where modality applies.
inline void ClickAsTheUser(QWidget* widget) {
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(top, widget->rect().center()));
}

// What the grid draws in a cell: its text while the cell lies within the counts, else nothing.
inline std::string Shown(const TStringGrid& grid, int col, int row) {
    const auto* view = static_cast<const QTableView*>(grid.Handle());
    return view->model()->index(row, col).data().toString().toStdString();
}
