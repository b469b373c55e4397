// The program's own accessibility factory: the role assistive technology reads a widget as,
// chosen by its object name (Qt reads a plain top-level widget as a mere filler, and a plain
// dialog by its caption only), and every line edit read through LineEditAccessible.
#pragma once

#include <QAccessible>
#include <QString>

// Every widget named objectName is read as role. Called before the first such widget exists, so
// that no accessible of it is ever made without the role.
void GiveAccessibleRole(const QString& objectName, QAccessible::Role role);

// Installs the factory once: before the first line edit of a window, a dialog or a grid is met.
void InstallAccessibleFactory();
