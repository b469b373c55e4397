// Every single-line text field as screen readers meet it: the order and precision fields, the
// cell editor, the dialogs' fields and those of Qt's own file dialog.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The field's accessible when the object is a QLineEdit, else null (an accessibility factory).
// Its name is the widget's accessible name or its label's; its value is the text as shown; the
// text is one run of attributes, and a word, sentence or character is answered at every offset
// from 0 to the text's length (Qt's own answer never returns for a word at the end).
QAccessibleInterface* LineEditAccessible(const QString& className, QObject* object);
