#include "ui/grid/GridDelegate.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "ui/grid/CellEditor.hpp"
#include "ui/grid/CellTip.hpp"
#include "ui/grid/GridAccessible.hpp"
#include "ui/grid/GridModel.hpp"

namespace {

// More characters than any cell is wide: drawing and measuring never lay out more of a text,
// which may hold millions.
constexpr qsizetype DrawnChars = 1000;

// A cell at the edge of the view shows only its part in view; its text is fitted to that part.
QStyleOptionViewItem InView(const QStyleOptionViewItem& option, bool fixed) {
    QStyleOptionViewItem shown = option;
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!fixed && view != nullptr) {
        const QRect inView = option.rect.intersected(view->viewport()->rect());
        if (!inView.isEmpty()) shown.rect.setRight(inView.right());
    }
    return shown;
}

// Relative luminance and contrast as the accessibility guidelines reckon them, from sRGB.
double Luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double first = Luminance(a);
    const double second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor Mix(const QColor& from, const QColor& to, double share) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

// The eye tells a part of a control from what surrounds it at 3:1.
constexpr double Distinct = 3.0;

// The palest tint of the active highlight that stands 3:1 from the plain cell, going on towards
// the text's colour where the highlight itself is too pale.
QColor InactiveTint(const QColor& cell, const QColor& active, const QColor& text) {
    for (int tenths = 3; tenths < 20; ++tenths) {
        const QColor tint = tenths <= 10 ? Mix(cell, active, tenths / 10.0)
                                         : Mix(active, text, (tenths - 10) / 10.0);
        if (Contrast(tint, cell) >= Distinct) return tint;
    }
    return text;
}

// The selection of a grid without the keyboard in the inactive highlight, so that the grid with
// the keyboard stands out. Where the desktop gives both one colour, or an inactive one too close
// to the plain cell's to be seen, it is a tint of the active one, paler but still 3:1 from the
// cell; its text takes whichever of the text's and the cell's colours reads better on it.
void ShowAsInactive(QStyleOptionViewItem& option) {
    option.state &= ~QStyle::State_Active;
    QPalette& palette = option.palette;
    const QColor active = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor cell = palette.color(QPalette::Active, QPalette::Base);
    const QColor inactive = palette.color(QPalette::Inactive, QPalette::Highlight);
    if (inactive != active && Contrast(inactive, cell) >= Distinct) return;
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor tint = InactiveTint(cell, active, text);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, tint);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     Contrast(text, tint) >= Contrast(cell, tint) ? text : cell);
}

}  // namespace

GridDelegate::GridDelegate(GridModel& model, std::function<bool(QKeyEvent&)> editorKey,
                           QObject* parent)
    : QStyledItemDelegate(parent), model_(model), editorKey_(std::move(editorKey)) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    // The editor has its text, selected whole, before a screen reader can hear of it: what it then
    // hears is the focus coming to the cell's editor, named after the cell, holding its value, and
    // no news of a caret or a selection that would make it read a part of the value or take the
    // focus for granted. The view shows it and gives it the focus.
    auto* editor = new CellEditor(index.data(Qt::EditRole).toString(), parent);
    editor->SelectWhole();
    editor->setAccessibleName(CellPlace(model_, index));
    // The cell's note (why the solve stopped there) is read after its place.
    editor->setAccessibleDescription(model_.Note(index.column(), index.row()));
    editor->setFrame(false);
    editor->setMaxLength(std::numeric_limits<int>::max());  // Qt's default cuts at 32,767
    // The grid's own menu, whose Paste takes blocks, serves the editor too.
    editor->setContextMenuPolicy(Qt::NoContextMenu);
    const QPersistentModelIndex cell(index);
    connect(editor, &QLineEdit::textChanged, editor, [this, cell](const QString& text) {
        if (cell.isValid()) model_.setData(cell, text, Qt::EditRole);
    });
    return editor;
}

// The cell learns every change from the editor, so only a text set by the program is news here;
// setting the same text again would move the caret to the end while the user types.
void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = static_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    if (line->text() != text) line->setText(text);
}

void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex&) const {
    editor->hide();
    QTimer::singleShot(closedEditorLife_, editor, &QObject::deleteLater);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, InView(option, model_.IsFixed(index)), index);
}

bool GridDelegate::Elided(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem shown = InView(option, model_.IsFixed(index));
    initStyleOption(&shown, index);
    const QString whole = index.data(Qt::DisplayRole).toString();
    if (shown.text != whole) return true;
    const QWidget* widget = shown.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // As the style lays the text out: its rectangle less a margin on either side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &shown, widget)
                           .adjusted(margin, 0, -margin, 0);
    return shown.fontMetrics.horizontalAdvance(whole) > text.width();
}

QString GridDelegate::Tip(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!index.isValid()) return {};
    const QString note = model_.Note(index.column(), index.row());
    QString tip =
        Elided(option, index) ? CellTip(index.data(Qt::DisplayRole).toString()) : QString();
    if (!note.isEmpty())
        tip += QStringLiteral("<p style=\"white-space:pre\">") + note.toHtmlEscaped() +
               QStringLiteral("</p>");
    return tip;
}

bool GridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                             const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip) return false;
    const QString tip = Tip(option, index);
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(event->globalPos(), tip, view, option.rect);
    return true;
}

// A text too long for any cell is drawn from its beginning, marked as cut.
void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.size() > DrawnChars) {
        option->text.truncate(DrawnChars);
        option->text += QChar(0x2026);
    }
    if (!model_.IsFixed(index)) {
        if (option->widget != nullptr && !HasKeyboard(*option->widget)) ShowAsInactive(*option);
        return;
    }
    // Fixed cells are disabled only so that they cannot become current; they read as headers.
    option->state |= QStyle::State_Enabled;
    option->palette.setCurrentColorGroup(QPalette::Active);
    option->backgroundBrush = option->palette.brush(QPalette::Active, QPalette::Button);
    option->palette.setBrush(QPalette::Text,
                             option->palette.brush(QPalette::Active, QPalette::ButtonText));
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress && editorKey_(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // A message dialog or a menu over the window takes the focus only for a while: the editor
        // stays open under it and gets the focus back with its text as it was.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
