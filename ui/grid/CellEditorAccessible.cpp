/*
 * Lets assistive tools read and change a CellEditor through Qt's accessibility interfaces.
 * CellEditorAccessible has the form of a Qt interface factory: it answers for a CellEditor and
 * gives null for other objects. The interface keeps no text, caret or selection of its own, so
 * each call goes to the editor and sees its present state. Ranges run from start up to, but not
 * including, end.
 */
#include "ui/grid/CellEditorAccessible.hpp"

#include <QAccessibleWidget>
#include <QFontMetrics>

#include "ui/grid/CellEditor.hpp"

namespace {

// Qt's own line edit tells screen readers its text in runs of no characters, from which Orca
// reads the value one character short; here the text is one run, as it is.
class EditorAccessible final : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
  public:
    explicit EditorAccessible(CellEditor& editor)
        : QAccessibleWidget(&editor, QAccessible::EditableText) {}

    // The caller turns the void* straight back into the interface asked for, so each cast must
    // first pick that base: the bases lie at different addresses within the object.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override {
        // The other kinds of text, such as name and description, come from the widget as usual.
        if (t == QAccessible::Value) return Editor().text();
        return QAccessibleWidget::text(t);
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // A line edit has at most one selection, number 0. With "50" selected in "12.50", start is
        // 3 and end 5.
        if (index != 0 || !Editor().hasSelectedText()) return;
        *start = Editor().selectionStart();
        *end = *start + int(Editor().selectedText().size());
    }
    int selectionCount() const override { return Editor().hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { Editor().deselect(); }
    void setSelection(int, int start, int end) override {
        // QLineEdit takes a length where the interface gives an end: 2 to 5 becomes start 2,
        // length 3.
        Editor().setSelection(start, end - start);
    }
    int cursorPosition() const override { return Editor().cursorPosition(); }
    void setCursorPosition(int position) override { Editor().setCursorPosition(position); }
    QString text(int start, int end) const override {
        return Editor().text().mid(start, end - start);
    }
    int characterCount() const override { return int(Editor().text().size()); }
    QRect characterRect(int offset) const override {
        const QString text = Editor().text();
        // The position after the last character is a valid caret offset but has no character, so
        // it gets an empty rectangle.
        if (offset < 0 || offset >= text.size()) return {};
        const QFontMetrics metrics(Editor().font());
        const QRect inside = Editor().contentsRect();
        const QRect rect(inside.left() + metrics.horizontalAdvance(text.left(offset)), inside.top(),
                         metrics.horizontalAdvance(text.at(offset)), inside.height());
        // Measured in the editor's coordinates, but the interface wants the screen's.
        return QRect(Editor().mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Editor().cursorPositionAt(Editor().mapFromGlobal(point));
    }
    // Moving the caret to the end of the range makes the line edit scroll there.
    void scrollToSubstring(int, int end) override { Editor().setCursorPosition(end); }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        // The whole text is reported as one run without attributes, whatever offset is asked
        // about.
        return {};
    }

    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // Deleting is replacing with nothing, and inserting is replacing an empty range. Replacing 3
    // to 4 of "12.5" with "75" gives "12.75". text() returns a copy, so the result must be set
    // back; setText does not emit textEdited.
    void replaceText(int start, int end, const QString& text) override {
        Editor().setText(Editor().text().replace(start, end - start, text));
    }

  private:
    // The cast holds because the constructor accepts nothing but a CellEditor.
    CellEditor& Editor() const { return static_cast<CellEditor&>(*widget()); }
};

}  // namespace

QAccessibleInterface* CellEditorAccessible(const QString&, QObject* object) {
    auto* editor = dynamic_cast<CellEditor*>(object);
    return editor != nullptr ? new EditorAccessible(*editor) : nullptr;
}
