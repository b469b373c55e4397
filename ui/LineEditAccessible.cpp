#include "ui/LineEditAccessible.hpp"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QValidator>
#include <algorithm>
#include <vector>

namespace {

// Where the pieces of one kind begin and end, 0 and the length included, each once and rising.
// A word runs from a start or end of a word to the next, so the blanks between words are pieces
// of their own; a single-line text is one line and one paragraph.
std::vector<int> Bounds(const QString& text, QAccessible::TextBoundaryType kind) {
    const int length = int(text.size());
    std::vector<int> bounds{0};
    const auto finderKind = kind == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                            : kind == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                : QTextBoundaryFinder::Sentence;
    if (length > 0 && (kind == QAccessible::CharBoundary || kind == QAccessible::WordBoundary ||
                       kind == QAccessible::SentenceBoundary)) {
        QTextBoundaryFinder finder(finderKind, text);
        // Each step goes strictly forward and the finder answers -1 past the end.
        for (qsizetype at = finder.toNextBoundary(); at > bounds.back() && at <= length;
             at = finder.toNextBoundary()) {
            const bool wordEdge =
                (finder.boundaryReasons() &
                 (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)) != 0;
            if (kind != QAccessible::WordBoundary || wordEdge || at == length)
                bounds.push_back(int(at));
        }
    }
    if (bounds.back() != length) bounds.push_back(length);
    return bounds;
}

// The pieces at, before and after an offset of the text, as AT-SPI's clients ask: at the end of
// the text a character is the empty piece there, and a longer piece is the last one.
struct Piece {
    int start;
    int end;
};

Piece PieceAt(const std::vector<int>& bounds, int offset, QAccessible::TextBoundaryType kind) {
    const int length = bounds.back();
    if (length == 0 || (offset == length && kind == QAccessible::CharBoundary))
        return {offset, offset};
    // The last bound at or before the offset that starts a piece.
    const auto after = std::upper_bound(bounds.begin(), bounds.end() - 1, offset);
    return {*(after - 1), *after};
}

Piece PieceBefore(const std::vector<int>& bounds, const Piece& at) {
    const auto start = std::lower_bound(bounds.begin(), bounds.end(), at.start);
    if (start == bounds.begin()) return {0, 0};
    return {*(start - 1), *start};
}

Piece PieceAfter(const std::vector<int>& bounds, const Piece& at) {
    const auto end = std::lower_bound(bounds.begin(), bounds.end(), at.end);
    if (end + 1 == bounds.end()) return {at.end, at.end};
    return {*end, *(end + 1)};
}

enum class Side { Before, At, After };

// Qt's own line edit tells screen readers its text in runs of no characters, from which Orca
// reads the value one character short, and never answers a word asked for at the end of the
// text: here the text is one run, and every piece has an answer.
class FieldAccessible final : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
  public:
    explicit FieldAccessible(QLineEdit& field)
        : QAccessibleWidget(&field, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Field().isReadOnly();
        state.readOnly = Field().isReadOnly();
        state.selectableText = true;
        state.passwordEdit = Field().echoMode() != QLineEdit::Normal;
        return state;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Shown();
        const QString said = QAccessibleWidget::text(t);
        if (said.isEmpty() && t == QAccessible::Description) return Field().placeholderText();
        return said;
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        Replace(0, characterCount(), text, true);
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !Field().hasSelectedText()) return;
        *start = Field().selectionStart();
        *end = *start + int(Field().selectedText().size());
    }
    int selectionCount() const override { return Field().hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { Field().deselect(); }
    void setSelection(int, int start, int end) override {
        Field().setSelection(start, end - start);
    }
    int cursorPosition() const override { return Field().cursorPosition(); }
    void setCursorPosition(int position) override { Field().setCursorPosition(position); }
    QString text(int start, int end) const override { return Shown().mid(start, end - start); }
    int characterCount() const override { return int(Shown().size()); }
    QRect characterRect(int offset) const override {
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size()) return {};
        const QFontMetrics metrics(Field().font());
        const QRect inside = Field().contentsRect();
        const QRect rect(inside.left() + metrics.horizontalAdvance(shown.left(offset)),
                         inside.top(), metrics.horizontalAdvance(shown.at(offset)),
                         inside.height());
        return QRect(Field().mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Field().cursorPositionAt(Field().mapFromGlobal(point));
    }
    void scrollToSubstring(int, int end) override { Field().setCursorPosition(end); }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType kind, int* start,
                             int* end) const override {
        return Answer(Side::Before, offset, kind, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType kind, int* start,
                         int* end) const override {
        return Answer(Side::At, offset, kind, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType kind, int* start,
                            int* end) const override {
        return Answer(Side::After, offset, kind, start, end);
    }

    void deleteText(int start, int end) override { Replace(start, end, {}); }
    void insertText(int offset, const QString& text) override { Replace(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        Replace(start, end, text);
    }

  private:
    QLineEdit& Field() const { return static_cast<QLineEdit&>(*widget()); }
    // What the field shows: a password's stand-in characters, never its text.
    QString Shown() const { return Field().displayText(); }

    QString Answer(Side side, int offset, QAccessible::TextBoundaryType kind, int* start,
                   int* end) const {
        const QString shown = Shown();
        // Qt's own conventions: -1 is the end of the text, -2 the caret.
        if (offset == -1) offset = int(shown.size());
        if (offset == -2) offset = cursorPosition();
        if (offset < 0 || offset > shown.size()) {
            *start = *end = -1;
            return {};
        }
        const std::vector<int> bounds = Bounds(shown, kind);
        Piece piece = PieceAt(bounds, offset, kind);
        if (side == Side::Before) piece = PieceBefore(bounds, piece);
        if (side == Side::After) piece = PieceAfter(bounds, piece);
        *start = piece.start;
        *end = piece.end;
        return shown.mid(piece.start, piece.end - piece.start);
    }

    // A change from assistive technology, refused where the user's typing would be: in a
    // read-only field, or against the field's validator.
    void Replace(int start, int end, const QString& text, bool whole = false) {
        QLineEdit& field = Field();
        if (field.isReadOnly() || field.echoMode() != QLineEdit::Normal) return;
        QString changed = whole ? text : field.text().replace(start, end - start, text);
        int position = int(changed.size());
        if (field.validator() != nullptr &&
            field.validator()->validate(changed, position) == QValidator::Invalid)
            return;
        field.setText(changed);
    }
};

}  // namespace

QAccessibleInterface* LineEditAccessible(const QString&, QObject* object) {
    auto* field = qobject_cast<QLineEdit*>(object);
    return field != nullptr ? new FieldAccessible(*field) : nullptr;
}
