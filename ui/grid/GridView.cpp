#include "ui/grid/GridView.hpp"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <optional>

#include "ui/Application.hpp"
#include "ui/KeyChar.hpp"
#include "ui/grid/FixedHeader.hpp"
#include "ui/grid/GridAccessible.hpp"
#include "ui/grid/GridDelegate.hpp"
#include "ui/grid/RowAlignment.hpp"

namespace {

constexpr int kColWidth = 64;
constexpr int kRowHeight = 24;
// A column sized from the keyboard changes by a quarter of a column at a time, down to that much.
constexpr int kSizingStep = kColWidth / 4;

bool IsEditModeKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_F2 && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Ctrl+Plus (Ctrl+= where Plus needs Shift) widens the current column by a step, Ctrl+Minus
// narrows it; none for any other key.
int ColumnSizing(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held =
        event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (held != Qt::ControlModifier) return 0;
    if (event.key() == Qt::Key_Plus || event.key() == Qt::Key_Equal) return kSizingStep;
    if (event.key() == Qt::Key_Minus) return -kSizingStep;
    return 0;
}

}  // namespace

// The fixed cells stay cells of the model, addressed as before; the view hides their rows and
// columns among the data cells and its headers draw them instead. Sizes do not follow the font.
GridView::GridView(QWidget* parent)
    : QTableView(parent),
      model_(new GridModel(this)),
      clipboard_(*this, *model_, *this),
      menu_(*this, *model_, clipboard_),
      top_(new FixedHeader(Qt::Horizontal, *this, *this)),
      side_(new FixedHeader(Qt::Vertical, *this, *this)),
      corner_(new FixedCorner(*this, *this)),
      rows_(new RowAlignment(*this, *side_, *model_, [this] {
          viewport()->update();
          updateEditorGeometries();
      })) {
    InstallGridAccessible();
    setModel(model_);
    setHorizontalHeader(top_);
    setVerticalHeader(side_);
    top_->setDefaultSectionSize(kColWidth);
    side_->setDefaultSectionSize(kRowHeight);
    setCornerButtonEnabled(false);
    setItemDelegate(new GridDelegate(
        *model_, [this](QKeyEvent& event) { return RouteKey(event, KeyOrigin::Editor); }, this));
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setSelectionMode(ContiguousSelection);
    setTabKeyNavigation(false);  // Tab is routed here, so that the handler sees it after the move
    setEditTriggers(DoubleClicked | EditKeyPressed);
    // A width the user gives a column by its header is the column's width from then on.
    connect(top_, &QHeaderView::sectionResized, this, [this](int col, int, int width) {
        if (growing_ || width <= 0 || top_->isSectionHidden(col)) return;
        widths_[col] = width;
        // Dragged or fitted (a double click) at the header's border.
        if (QGuiApplication::mouseButtons() != Qt::NoButton) userSized_.insert(col);
    });
    // The current cell is drawn in the inactive highlight while the keyboard is elsewhere.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if ((old != nullptr && (old == this || isAncestorOf(old))) !=
            (now != nullptr && (now == this || isAncestorOf(now))))
            viewport()->update();
    });
    ShowFixed();
    MoveCurrent(model_->FixedCols(), model_->FixedRows());
}

void GridView::SetColCount(int count) {
    const QModelIndex current = currentIndex();
    const int cols = std::max(count, 1);
    const bool leaves = current.column() >= cols;
    if (leaves) EndEditing();
    model_->SetCols(cols);
    ShowFixed();
    if (leaves) MoveCurrent(cols - 1, current.row());
}

void GridView::SetRowCount(int count) {
    const QModelIndex current = currentIndex();
    const int rows = std::max(count, 1);
    const bool leaves = current.row() >= rows;
    if (leaves) EndEditing();
    model_->SetRows(rows);
    ShowFixed();
    if (leaves) MoveCurrent(current.column(), rows - 1);
}

void GridView::SetFixedCols(int count) {
    model_->SetFixedCols(count);
    ShowFixed();
    KeepCurrentOrdinary();
}

void GridView::SetFixedRows(int count) {
    model_->SetFixedRows(count);
    ShowFixed();
    KeepCurrentOrdinary();
}

// Fixed rows and columns go into the headers; once no longer fixed they are data cells again.
void GridView::ShowFixed() {
    const int fixedRows = model_->FixedRows();
    const int fixedCols = model_->FixedCols();
    for (int row = 0; row < model_->Rows() && (row < fixedRows || isRowHidden(row)); ++row)
        setRowHidden(row, row < fixedRows);
    for (int col = 0; col < model_->Cols() && (col < fixedCols || isColumnHidden(col)); ++col)
        setColumnHidden(col, col < fixedCols);
    top_->setVisible(fixedRows > 0);
    side_->setVisible(fixedCols > 0);
    corner_->setVisible(fixedRows > 0 && fixedCols > 0);
    updateGeometries();
    corner_->update();
}

// A hidden column keeps its width for when it shows again.
void GridView::SetColWidth(int col, int width) {
    widths_[col] = width;
    setColumnWidth(col, width);
    updateGeometries();
    corner_->update();
}

// As the delegate lays a text out and decides it is cut (GridDelegate::Elided): the style's margin
// either side, the delegate's own within it, the grid line. None for a column without texts.
int GridView::WidestText(int col) const {
    int widest = 0;
    const QFontMetrics metrics(font());
    const int margins =
        4 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    for (int row = model_->FixedRows(); row < model_->Rows(); ++row) {
        const QString text = model_->index(row, col).data(Qt::DisplayRole).toString();
        if (!text.isEmpty())
            widest = std::max(widest, metrics.horizontalAdvance(text.left(1000)) + margins);
    }
    return widest;
}

// The user's width, as a dragged border gives it; the cell stays in view.
void GridView::SizeCurrentColumn(int step) {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || model_->IsFixed(current)) return;
    const int col = current.column();
    const int width = std::max(kSizingStep, columnWidth(col) + step);
    userSized_.insert(col);
    widths_[col] = width;
    setColumnWidth(col, width);
    if (columnSized_) columnSized_();
    scrollTo(current);
    ShowCurrentTip();
}

int GridView::ColumnNeed(int col) const {
    if (userSized_.count(col) != 0 || col < model_->FixedCols()) return 0;
    return std::max(0, WidestText(col) - ColWidth(col));
}

// Reckoned from the counts and the sizes the view is given, never from its scroll bars: Qt shows
// or hides them only after a resize has been handled, so in the middle of one they still stand as
// they did at the size before.
int GridView::WidthLacking(int width) const {
    int grownBy = 0;
    int textsEnd = 0;  // the right edge of the last column's longest text, or of a user's column
    int left = 0;
    for (int col = model_->FixedCols(); col < model_->Cols(); ++col) {
        const int need = ColumnNeed(col);
        const int grown = ColWidth(col) + need;
        if (userSized_.count(col) != 0)
            textsEnd = left + grown;
        else if (const int widest = WidestText(col); widest > 0)
            textsEnd = left + std::min(widest, grown);
        grownBy += need;
        left += grown;
    }
    // The frame and the fixed columns' header, at any width.
    int inView = width - (this->width() - maximumViewportSize().width());
    if (RowsWillScroll()) inView -= verticalScrollBar()->sizeHint().width();
    return std::max(grownBy, textsEnd - inView);
}

// Rows higher than the room below the header, less a horizontal scroll bar's height: a grid whose
// rows scroll with these (RowAlignment) may show such a bar and then scroll, and the scroll range
// they share shows the vertical bar here too.
bool GridView::RowsWillScroll() const {
    const int rows = (model_->Rows() - model_->FixedRows()) * kRowHeight;
    return rows > maximumViewportSize().height() - horizontalScrollBar()->sizeHint().height();
}

// The room goes in equal shares to the columns that still need some, until it or their needs
// run out.
void GridView::GrowColumns(int room) {
    std::map<int, int> need;
    for (int col = model_->FixedCols(); col < model_->Cols(); ++col)
        if (const int more = ColumnNeed(col); more > 0) need[col] = more;
    std::map<int, int> given;
    while (room > 0 && !need.empty()) {
        const int share = std::max(1, room / int(need.size()));
        for (auto it = need.begin(); it != need.end() && room > 0;) {
            const int step = std::min({share, it->second, room});
            given[it->first] += step;
            room -= step;
            it->second -= step;
            it = it->second == 0 ? need.erase(it) : std::next(it);
        }
    }
    const QScopedValueRollback growing(growing_, true);
    for (int col = model_->FixedCols(); col < model_->Cols(); ++col) {
        if (userSized_.count(col) != 0) continue;
        const auto found = given.find(col);
        const int width = ColWidth(col) + (found == given.end() ? 0 : found->second);
        if (columnWidth(col) != width) setColumnWidth(col, width);
    }
}

int GridView::ColWidth(int col) const {
    const auto found = widths_.find(col);
    return found == widths_.end() ? kColWidth : found->second;
}

int GridView::RowHeight(int) const {
    return kRowHeight;
}

int GridView::FixedColsWidth(int count) const {
    int width = 0;
    for (int col = 0; col < count; ++col) width += ColWidth(col);
    return width;
}

int GridView::FixedRowsHeight(int count) const {
    return count * kRowHeight;
}

// As the table draws a cell: the content inside, the grid lines on its right and bottom edge.
void GridView::PaintFixedCell(QPainter& painter, const QRect& rect, int col, int row) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = rect.adjusted(0, 0, -1, -1);
    itemDelegate()->paint(&painter, option, model_->index(row, col));
    if (!showGrid()) return;
    const auto grid =
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this));
    painter.save();
    painter.setPen(QPen(QColor::fromRgba(grid), 0, gridStyle()));
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    painter.restore();
}

QRect GridView::ShownRect(int col, int row) const {
    const bool fixedCol = col < model_->FixedCols();
    const bool fixedRow = row < model_->FixedRows();
    if (fixedCol && fixedRow) {
        return QRect(FixedColsWidth(col), FixedRowsHeight(row), ColWidth(col), RowHeight(row))
            .translated(corner_->pos());
    }
    if (fixedRow)
        return top_->FixedCellRect(col, row).translated(top_->viewport()->mapTo(this, QPoint()));
    if (fixedCol)
        return side_->FixedCellRect(row, col).translated(side_->viewport()->mapTo(this, QPoint()));
    // The table leaves the grid lines out of a cell's rectangle.
    const int line = showGrid() ? 1 : 0;
    return visualRect(model_->index(row, col))
        .adjusted(0, 0, line, line)
        .translated(viewport()->mapTo(this, QPoint()));
}

void GridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (dy != 0) rows_->LineUp();
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    rows_->KeepInViewOfAll(index);
}

void GridView::SetEditable(bool editable) {
    if (!editable) EndEditing();
    model_->SetEditable(editable);
}

bool GridView::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        RouteKey(*static_cast<QKeyEvent*>(event), KeyOrigin::Grid)) {
        return true;
    }
    return QTableView::event(event);
}

void GridView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    if (closing_) return;
    if (editing_) OpenEditor();
    // After Qt's notice of the grid itself, which follows this event; an open editor has told
    // of its cell already.
    if (!editor_) QTimer::singleShot(0, this, [this] { AnnounceCurrentCell(*this, *model_); });
    // Once the focus has settled: Qt takes a tooltip down at every change of the focus.
    QTimer::singleShot(0, this, [this] { ShowCurrentTip(); });
}

// A click on another cell ends editing, so that dragging a range does not open editors on the way.
// A right click inside the selected range keeps it, for the context menu's Copy.
void GridView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (event->button() == Qt::RightButton && selectionModel()->isSelected(cell)) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    if (cell != currentIndex() && (model_->flags(cell) & Qt::ItemIsEnabled)) EndEditing();
    QTableView::mousePressEvent(event);
}

// The table's own notices would count the fixed cells among the data: the grid's accessible
// table tells of the move instead, or the editor that opens on the new cell does.
void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (editing_ && editor_ && editor_->hasFocus() && current.isValid()) HandOverEditor(current);
    QAbstractItemView::currentChanged(current, previous);
    if (editing_) OpenEditor();
    if (!editor_) AnnounceCurrentCell(*this, *model_);
    ShowCurrentTip();
}

// Passes QTableView by on purpose, as currentChanged does: its selection notices number the cells
// as Qt's own accessible table would, headers and fixed cells among them, so they would name
// another cell of the grid's accessible table, whose children are the data cells alone. The move
// is told by the focus notice of the new current cell instead.
void GridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
}

// The keyboard goes from the old cell's editor straight to the new one's, never through the
// grid, so that a screen reader hears of one focus for the move. The old editor, closed once it
// has lost the focus, leaves the focus where it is.
void GridView::HandOverEditor(const QModelIndex& next) {
    const QPointer<CellEditor> old = editor_;
    old->removeEventFilter(itemDelegate());
    setState(NoState);
    edit(next, AllEditTriggers, nullptr);
    if (old) QTableView::closeEditor(old, QAbstractItemDelegate::NoHint);
    if (editor_) setState(EditingState);
}

// F2 and a double click open the editor to edit the text; every other road enters the cell.
bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!QTableView::edit(index, trigger, event)) return false;
    editor_ = dynamic_cast<CellEditor*>(indexWidget(index));
    if (editor_) {
        editing_ = true;
        textAtOpen_ = editor_->text();
        editor_->SetEditMode(trigger == EditKeyPressed || trigger == DoubleClicked);
    }
    return true;
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const QScopedValueRollback closing(closing_, true);
    if (editor == editor_) editor_ = nullptr;
    // Right after a dialog the window may not be active again yet: the editor is then its focus
    // widget without having the focus, and Qt would hand the keyboard to the window's first
    // control once the editor is gone. The grid keeps it instead.
    const bool keptFocus = editor != nullptr && window()->focusWidget() == editor;
    QTableView::closeEditor(editor, hint);
    if (keptFocus && !hasFocus()) setFocus();
}

void GridView::updateGeometries() {
    QTableView::updateGeometries();
    rows_->RangeChanged();
    const QRect top = top_->geometry();
    const QRect side = side_->geometry();
    corner_->setGeometry(side.x(), top.y(), side.width(), top.height());
}

// Keys typed at the grid come through event(), keys typed into the open editor through the
// delegate's filter, both before Qt acts on them. A key handed on to the editor is typed there
// without passing this way again, and the editor keeps every character it has no use for, so
// the handler sees each character once.
bool GridView::RouteKey(QKeyEvent& event, KeyOrigin origin) {
    const bool inEditor = origin == KeyOrigin::Editor;
    if (IsContextMenuKey(event)) {
        menu_.ShowAtCurrentCell();
        return true;
    }
    if (const int step = ColumnSizing(event)) {
        SizeCurrentColumn(step);
        return true;
    }
    if (inEditor && editor_) {
        if (const auto move = CellMove(event, editor_->EditMode())) {
            MoveByKey(*move, event.modifiers());
            return true;
        }
        if (IsEditModeKey(event)) {
            editor_->SetEditMode(true);
            return true;
        }
    }
    char32_t key = KeyChar(event);
    // At the grid arrows, F2 and the like work as usual. The editor must not insert what was not
    // typed; a paste may bring a block, a copy in the editor copies the editor's selected text.
    if (key == 0 && !inEditor) return clipboard_.Key(event);
    if (key == 0)
        return (event.matches(QKeySequence::Paste) && clipboard_.Key(event)) || IsCommandKey(event);
    if (IsTabKey(event)) {
        if (!model_->Editable()) return false;  // Tab leaves a read-only grid
        MoveByTab(!IsBacktabKey(event));
        Deliver(key);
        return true;
    }
    if (!model_->Editable()) {  // which has no editor
        if (!Deliver(key)) return true;
        if (key < 32) return clipboard_.Key(event);
        event.ignore();  // the window may use a letter as an accelerator
        return true;
    }
    // At the grid the editor opens first with its text selected, so an accepted character
    // replaces it.
    const bool typesAtGrid = !inEditor && (key == KeyBackspace || key >= 32);
    if (typesAtGrid) OpenEditor();
    const QPointer<CellEditor> editor = editor_;
    const char32_t typed = key;
    if (!Deliver(key)) return true;
    if (typesAtGrid) {
        Forward(event, key);
        return true;
    }
    if (inEditor) {
        // The handler may have moved the focus away, closing the editor; editing mode stays.
        if (!editor || editor != editor_) return true;
        if (key != typed) {
            Forward(event, key);
            return true;
        }
    }
    if ((!inEditor || event.matches(QKeySequence::Paste)) && clipboard_.Key(event)) return true;
    if (key == KeyEnter) {
        if (inEditor) {
            // Enter keeps editing: the text is in the cell already; selecting it shows it is taken,
            // and the arrows move between cells again.
            editor_->SetEditMode(false);
        } else {
            // Enter starts editing; when the handler has taken the focus away, the editor opens
            // on the grid's return.
            editing_ = true;
            OpenEditor();
        }
        return true;
    }
    if (key == KeyEscape && inEditor) {
        editor_->setText(textAtOpen_);
        EndEditing();
        return true;
    }
    return false;
}

// The keys that move the current cell out of an open editor. In enter mode they are a
// spreadsheet's: the arrows, Page Up/Down, Ctrl+Home/End. In edit mode Left and Right move the
// caret, and only the keys that leave the line move the cell.
std::optional<QAbstractItemView::CursorAction> GridView::CellMove(const QKeyEvent& event,
                                                                  bool editMode) {
    const Qt::KeyboardModifiers mods =
        event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::ControlModifier) {
        if (event.key() == Qt::Key_Home) return MoveHome;
        if (event.key() == Qt::Key_End) return MoveEnd;
        return std::nullopt;
    }
    if (mods != Qt::NoModifier) return std::nullopt;
    switch (event.key()) {
        case Qt::Key_Up:
            return MoveUp;
        case Qt::Key_Down:
            return MoveDown;
        case Qt::Key_PageUp:
            return MovePageUp;
        case Qt::Key_PageDown:
            return MovePageDown;
        case Qt::Key_Left:
            return editMode ? std::nullopt : std::optional(MoveLeft);
        case Qt::Key_Right:
            return editMode ? std::nullopt : std::optional(MoveRight);
        default:
            return std::nullopt;
    }
}

bool GridView::Deliver(char32_t& key) {
    if (keyPress_ && !RunHandler([&] { keyPress_(key); })) key = 0;
    return key != 0;
}

// Hands a key the handler has seen to the editor; a handler may have put another character in.
void GridView::Forward(QKeyEvent& event, char32_t key) {
    if (!editor_ || (key != KeyBackspace && key < 32)) return;
    if (key == KeyChar(event)) {
        editor_->Type(event);
        return;
    }
    QKeyEvent replaced(QEvent::KeyPress, key == KeyBackspace ? Qt::Key_Backspace : Qt::Key_unknown,
                       Qt::NoModifier, QString::fromUcs4(&key, 1));
    editor_->Type(replaced);
}

// Next column, then the first data column of the next row, then the first data row; and back.
void GridView::MoveByTab(bool forward) {
    const QModelIndex current = currentIndex();
    int col = current.column();
    int row = current.row();
    const int firstCol = model_->FixedCols();
    const int firstRow = model_->FixedRows();
    if (forward && ++col >= model_->Cols()) {
        col = firstCol;
        if (++row >= model_->Rows()) row = firstRow;
    }
    if (!forward && --col < firstCol) {
        col = model_->Cols() - 1;
        if (--row < firstRow) row = model_->Rows() - 1;
    }
    MoveCurrent(col, row);
}

// As the grid moves its current cell by the key; Shift stretches the selection from its far
// corner.
void GridView::MoveByKey(CursorAction action, Qt::KeyboardModifiers mods) {
    const QModelIndex current = currentIndex();
    const QModelIndex next = moveCursor(action, mods & ~Qt::ShiftModifier);
    if (!next.isValid() || next == current || !(model_->flags(next) & Qt::ItemIsEnabled)) return;
    if (!(mods & Qt::ShiftModifier)) {
        MoveCurrent(next.column(), next.row());
    } else {
        QModelIndex anchor = current;
        const QItemSelection selected = selectionModel()->selection();
        if (selected.size() == 1 && selected.front().contains(current)) {
            const QItemSelectionRange& range = selected.front();
            anchor = model_->index(current.row() == range.top() ? range.bottom() : range.top(),
                                   current.column() == range.left() ? range.right() : range.left());
        }
        selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
        selectionModel()->select(QItemSelection(anchor, next), QItemSelectionModel::ClearAndSelect);
    }
    scrollTo(next);
}

void GridView::SetCurrentCell(int col, int row) {
    const QModelIndex cell = model_->index(row, col);
    if (!(model_->flags(cell) & Qt::ItemIsEnabled)) return;
    MoveCurrent(col, row);
    scrollTo(cell);
}

void GridView::MoveCurrent(int col, int row) {
    selectionModel()->setCurrentIndex(model_->index(row, col), QItemSelectionModel::ClearAndSelect);
}

// The keyboard has no pointer to rest on a cell: where it brings the current cell, the cell's
// tooltip shows under it (the whole of a cut text, the note), as pointing at the cell shows it.
// Qt takes it down as the focus or the pointer moves.
void GridView::ShowCurrentTip() {
    if (!HasKeyboard(*this)) return;
    const QModelIndex current = currentIndex();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(current);
    const QString tip = static_cast<GridDelegate*>(itemDelegate())->Tip(option, current);
    const QRect cell = option.rect.intersected(viewport()->rect());
    if (tip.isEmpty() || cell.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(viewport()->mapToGlobal(cell.bottomLeft()), tip, viewport(), cell);
}

void GridView::KeepCurrentOrdinary() {
    const QModelIndex current = currentIndex();
    if (!model_->IsFixed(current)) return;
    EndEditing();
    MoveCurrent(std::max(current.column(), model_->FixedCols()),
                std::max(current.row(), model_->FixedRows()));
}

// Opens the current cell's editor with its text selected, when the grid has the focus.
void GridView::OpenEditor() {
    if (editor_ || !hasFocus()) return;
    edit(currentIndex(), AllEditTriggers, nullptr);
}

void GridView::EndEditing() {
    editing_ = false;
    if (editor_) closeEditor(editor_, QAbstractItemDelegate::NoHint);
}

// On a data cell only; from the keyboard at the current cell.
void GridView::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard) {
        menu_.ShowAtCurrentCell();
        return;
    }
    const QPoint at = viewport()->mapFromGlobal(event->globalPos());
    if (!viewport()->rect().contains(at) || !(model_->flags(indexAt(at)) & Qt::ItemIsEnabled)) {
        event->ignore();
        return;
    }
    menu_.Show(at);
}
