#include "GridView.hpp"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <algorithm>

#include "Application.hpp"
#include "GridDelegate.hpp"
#include "KeyChar.hpp"

namespace {

constexpr int kColWidth = 64;
constexpr int kRowHeight = 24;

// No header views: fixed rows and columns are cells of the grid. Sizes do not follow the font.
void FixSections(QHeaderView* header, int size) {
    header->hide();
    header->setMinimumSectionSize(1);
    header->setDefaultSectionSize(size);
    header->setSectionResizeMode(QHeaderView::Fixed);
}

}  // namespace

GridView::GridView(QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
    setModel(model_);
    setItemDelegate(new GridDelegate(
        *model_, [this](QKeyEvent& event) { return KeyInEditor(event); }, this));
    FixSections(horizontalHeader(), kColWidth);
    FixSections(verticalHeader(), kRowHeight);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(ContiguousSelection);
    setTabKeyNavigation(false);  // Tab is routed here, so that the handler sees it after the move
    setEditTriggers(DoubleClicked | EditKeyPressed);
    MoveCurrent(model_->FixedCols(), model_->FixedRows());
}

void GridView::SetColCount(int count) {
    const QModelIndex current = currentIndex();
    const int cols = std::max(count, 1);
    const bool leaves = current.column() >= cols;
    if (leaves) EndEditing();
    model_->SetCols(cols);
    if (leaves) MoveCurrent(cols - 1, current.row());
}

void GridView::SetRowCount(int count) {
    const QModelIndex current = currentIndex();
    const int rows = std::max(count, 1);
    const bool leaves = current.row() >= rows;
    if (leaves) EndEditing();
    model_->SetRows(rows);
    if (leaves) MoveCurrent(current.column(), rows - 1);
}

void GridView::SetFixedCols(int count) {
    model_->SetFixedCols(count);
    KeepCurrentOrdinary();
}

void GridView::SetFixedRows(int count) {
    model_->SetFixedRows(count);
    KeepCurrentOrdinary();
}

void GridView::SetEditable(bool editable) {
    if (!editable) EndEditing();
    model_->SetEditable(editable);
}

bool GridView::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress && KeyAtGrid(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QTableView::event(event);
}

void GridView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    if (editing_ && !closing_) OpenEditor();
}

// A click on another cell ends editing, so that dragging a range does not open editors on the way.
void GridView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (cell != currentIndex() && (model_->flags(cell) & Qt::ItemIsEnabled)) EndEditing();
    QTableView::mousePressEvent(event);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (editing_) OpenEditor();
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!QTableView::edit(index, trigger, event)) return false;
    editor_ = qobject_cast<QLineEdit*>(indexWidget(index));
    if (editor_) {
        editing_ = true;
        textAtOpen_ = editor_->text();
        editor_->selectAll();
    }
    return true;
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const QScopedValueRollback closing(closing_, true);
    if (editor == editor_) editor_ = nullptr;
    QTableView::closeEditor(editor, hint);
}

// Keys typed while the grid itself has the focus.
bool GridView::KeyAtGrid(QKeyEvent& event) {
    char32_t key = KeyChar(event);
    if (key == 0) return false;  // arrows, F2 and the like work as usual
    if (QApplication::focusWidget() != this) {
        // Passed up by the cell editor, whose routing has dealt with it already.
        event.accept();
        return true;
    }
    if (!model_->Editable()) {
        if (IsTabKey(event)) return false;  // Tab leaves the grid
        if (!Deliver(key)) return true;
        if (key < 32) return false;
        event.ignore();  // the window may use a letter as an accelerator
        return true;
    }
    if (IsTabKey(event)) {
        MoveByTab(!IsBacktabKey(event));
        Deliver(key);
        return true;
    }
    if (key == 8 || key >= 32) {
        // The editor opens first with its text selected, so an accepted character replaces it.
        OpenEditor();
        if (Deliver(key)) Forward(event, key);
        return true;
    }
    if (!Deliver(key)) return true;
    if (key == 13) {
        // Enter starts editing; when the handler has taken the focus away, the editor opens on
        // the grid's return.
        editing_ = true;
        OpenEditor();
        return true;
    }
    return false;
}

// Keys typed into the open cell editor, seen before the editor or the delegate act on them.
bool GridView::KeyInEditor(QKeyEvent& event) {
    char32_t key = KeyChar(event);
    if (key == 0) return IsCommandKey(event);  // the editor must not insert what was not typed
    if (&event != handled_) {
        if (IsTabKey(event)) {
            MoveByTab(!IsBacktabKey(event));
            Deliver(key);
            return true;
        }
        const QPointer<QLineEdit> editor = editor_;
        const char32_t typed = key;
        if (!Deliver(key)) return true;
        // The handler may have moved the focus away, closing the editor; editing mode stays.
        if (!editor || editor != editor_) return true;
        if (key != typed) {
            Forward(event, key);
            return true;
        }
    }
    if (key == 13) {
        // Enter keeps editing: the text is in the cell already; selecting it shows it is taken.
        editor_->selectAll();
        return true;
    }
    if (key == 27) {
        editor_->setText(textAtOpen_);
        EndEditing();
        return true;
    }
    return false;
}

bool GridView::Deliver(char32_t& key) {
    if (keyPress_ && !RunHandler([&] { keyPress_(key); })) key = 0;
    return key != 0;
}

// Hands a key the handler has seen to the editor; a handler may have put another character in.
void GridView::Forward(QKeyEvent& event, char32_t key) {
    if (!editor_ || (key != 8 && key < 32)) return;
    const QScopedValueRollback<const QKeyEvent*> mark(handled_);
    if (key == KeyChar(event)) {
        handled_ = &event;
        QCoreApplication::sendEvent(editor_, &event);
        return;
    }
    QKeyEvent replaced(QEvent::KeyPress, key == 8 ? Qt::Key_Backspace : Qt::Key_unknown,
                       Qt::NoModifier, QString::fromUcs4(&key, 1));
    handled_ = &replaced;
    QCoreApplication::sendEvent(editor_, &replaced);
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

void GridView::MoveCurrent(int col, int row) {
    selectionModel()->setCurrentIndex(model_->index(row, col), QItemSelectionModel::ClearAndSelect);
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
