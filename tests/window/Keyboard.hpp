// Typing into the real window: keys go where the keyboard sends them, to the focused widget.
#pragma once

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <string>

#include "ui/TStringGrid.hpp"

inline void Type(const std::string& text) {
    for (const char c : text) QTest::keyClick(QApplication::focusWidget(), c);
}

inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// What the grid draws in a cell: its text while the cell lies within the counts, else nothing.
inline std::string Shown(const TStringGrid& grid, int col, int row) {
    const auto* view = static_cast<const QTableView*>(grid.Handle());
    return view->model()->index(row, col).data().toString().toStdString();
}
