// The role assistive technology reads a widget as, chosen by its object name: Qt reads a plain
// top-level widget as a mere filler, and a plain dialog by its caption only.
#pragma once

#include <QAccessible>
#include <QString>

// Every widget named objectName is read as role. Called before the first such widget exists, so
// that no accessible of it is ever made without the role.
void GiveAccessibleRole(const QString& objectName, QAccessible::Role role);
