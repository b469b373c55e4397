// The grid's copy and paste: blocks of cells to and from the clipboard, and its context menu with
// the commands of its owner.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWindow>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ui/Application.hpp"
#include "ui/ClipboardTable.hpp"
#include "ui/Dialogs.hpp"
#include "ui/grid/CellText.hpp"
#include "ui/grid/GridView.hpp"
#include "ui/grid/MenuAccessible.hpp"
#include "ui/grid/TextBlock.hpp"

namespace {

const std::string OverwriteQuestion =
    std::string("Вставляемые значения заменят текст в заполненных ячейках.") + '\r' + "Продолжить?";
const std::string LeftOutNote =
    std::string("Не все значения поместились в таблицу.") + '\r' + "Не вставлено значений: ";

// Characters beyond which a paste into an open editor skips the editor.
constexpr qsizetype LongPaste = 10'000;

const QString CopyCaption = QStringLiteral("Копировать");
const QString PasteCaption = QStringLiteral("Вставить");

// As the program loads, before anything can ask for the application's accessible.
const bool menusAccessible = (ShowMenusToAssistiveTechnology(), true);

}  // namespace

bool GridView::ClipboardKey(QKeyEvent& event) {
    if (event.matches(QKeySequence::Copy)) {
        CopySelection();
        return true;
    }
    if (event.matches(QKeySequence::Paste) && model_->Editable()) {
        Paste();
        return true;
    }
    return false;
}

// The question and the note of a block are modal moments: the paste is a command, so nothing
// else starts meanwhile and the answer applies to the grid as it was asked about.
void GridView::Paste() {
    RunCommand([this] {
        const QModelIndex current = currentIndex();
        if (!model_->Editable() || !(model_->flags(current) & Qt::ItemIsEditable)) return;
        const QString text = QApplication::clipboard()->text();
        if (IsBlock(text)) {
            PasteBlock(text);
        } else if (editor_ && text.size() > LongPaste) {
            // The editor would take seconds over a text this long: it goes into the cell as a block
            // does, in place of what was selected, and editing ends.
            QString whole = editor_->text();
            const int from =
                editor_->hasSelectedText() ? editor_->selectionStart() : editor_->cursorPosition();
            whole.replace(from, editor_->selectedText().size(), text);
            EndEditing();
            model_->SetText(current.column(), current.row(), whole.toStdString());
        } else if (editor_) {
            editor_->insert(text);
        } else if (!text.isEmpty()) {
            model_->SetText(current.column(), current.row(), text.toStdString());
        }
    });
}

// From the current cell rightwards and downwards; what lies beyond the grid is left out and
// only counted, so that a clipboard of any size costs what fits. Cells that hold text are
// overwritten only when the user agrees.
void GridView::PasteBlock(const QString& text) {
    const int left = currentIndex().column();
    const int top = currentIndex().row();
    const TFittedBlock block = FitBlock(text, model_->Rows() - top, model_->Cols() - left);
    bool overwrites = false;
    int right = left;
    int bottom = top;
    for (int i = 0; i < int(block.Rows.size()); ++i) {
        for (int j = 0; j < block.Rows[i].size(); ++j) {
            overwrites = overwrites || !model_->Text(left + j, top + i).empty();
            right = std::max(right, left + j);
            bottom = std::max(bottom, top + i);
        }
    }
    if (overwrites && !AskYesNo(OverwriteQuestion)) return;

    EndEditing();  // the editor would hold the text the block replaces
    model_->SetBlock(left, top, block.Rows);
    selectionModel()->select(QItemSelection(model_->index(top, left), model_->index(bottom, right)),
                             QItemSelectionModel::ClearAndSelect);
    if (block.LeftOut > 0) ShowMessage(LeftOutNote + std::to_string(block.LeftOut));
}

// The bounding rectangle of the selection, the current cell when nothing is selected.
void GridView::CopySelection() {
    QModelIndexList cells = selectionModel()->selectedIndexes();
    if (cells.isEmpty()) cells << currentIndex();
    int left = model_->Cols(), top = model_->Rows(), right = -1, bottom = -1;
    for (const QModelIndex& cell : cells) {
        left = std::min(left, cell.column());
        top = std::min(top, cell.row());
        right = std::max(right, cell.column());
        bottom = std::max(bottom, cell.row());
    }
    std::vector<QStringList> rows;
    for (int row = top; row <= bottom; ++row) {
        QStringList values;
        for (int col = left; col <= right; ++col) values << CellText(model_->Text(col, row));
        rows.push_back(values);
    }
    CopyTable(rows);
}

void GridView::SetMenuCommand(const QString& caption, TNotifyEvent command) {
    const auto same = [&caption](const auto& entry) { return entry.first == caption; };
    const auto found = std::find_if(menuCommands_.begin(), menuCommands_.end(), same);
    if (!command) {
        if (found != menuCommands_.end()) menuCommands_.erase(found);
    } else if (found != menuCommands_.end()) {
        found->second = std::move(command);
    } else {
        menuCommands_.emplace_back(caption, std::move(command));
    }
}

// On a data cell only; from the keyboard at the current cell.
void GridView::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard) {
        ShowMenuAtCurrentCell();
        return;
    }
    const QPoint at = viewport()->mapFromGlobal(event->globalPos());
    if (!viewport()->rect().contains(at) || !(model_->flags(indexAt(at)) & Qt::ItemIsEnabled)) {
        event->ignore();
        return;
    }
    ShowMenu(at);
}

void GridView::ShowMenuAtCurrentCell() {
    scrollTo(currentIndex());
    ShowMenu(visualRect(currentIndex()).center());
}

// A command while it is up, like a dialog: nothing else starts meanwhile. The chosen item is
// acted on once the menu has closed, so that a dialog of the paste stands on its own; chosen by
// the mouse, the keyboard or an assistive technology's press on the item alike. Without a parent
// it is a child of the application, where assistive technology finds it (ui/MenuAccessible).
void GridView::ShowMenu(QPoint at) {
    QMenu menu;
    // For the window system it stays the popup of the grid's window, as a child menu would be.
    menu.winId();
    menu.windowHandle()->setTransientParent(window()->windowHandle());
    const QAction* copy = menu.addAction(CopyCaption);
    const QAction* paste = model_->Editable() ? menu.addAction(PasteCaption) : nullptr;
    if (!menuCommands_.empty()) menu.addSeparator();
    std::vector<std::pair<const QAction*, TNotifyEvent>> commands;
    for (const auto& [caption, command] : menuCommands_)
        commands.emplace_back(menu.addAction(caption), command);
    const QAction* chosen = nullptr;
    QObject::connect(&menu, &QMenu::triggered, [&](const QAction* action) {
        chosen = action;
        menu.close();
    });
    if (!RunCommand([&] { menu.exec(viewport()->mapToGlobal(at)); }) || chosen == nullptr) return;
    if (chosen == copy) CopySelection();
    if (chosen == paste) Paste();
    for (const auto& [action, command] : commands)
        if (chosen == action) RunCommand(command);
}
