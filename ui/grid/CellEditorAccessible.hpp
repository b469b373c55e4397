// A cell editor as screen readers meet it: an editable text, named after its cell.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The editor's accessible when the object is a cell editor, else null (an accessibility factory).
QAccessibleInterface* CellEditorAccessible(const QString& className, QObject* object);
