#include "ui/grid/GridClipboard.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ui/Application.hpp"
#include "ui/ClipboardTable.hpp"
#include "ui/Dialogs.hpp"
#include "ui/grid/CellEditing.hpp"
#include "ui/grid/CellText.hpp"
#include "ui/grid/GridModel.hpp"
#include "ui/grid/TextBlock.hpp"

namespace {

const std::string OverwriteQuestion =
    std::string("Вставляемые значения заменят текст в заполненных ячейках.") + '\r' + "Продолжить?";
const std::string LeftOutNote =
    std::string("Не все значения поместились в таблицу.") + '\r' + "Не вставлено значений: ";

// Characters beyond which a paste into an open editor skips the editor.
constexpr qsizetype LongPaste = 10'000;

}  // namespace

GridClipboard::GridClipboard(QAbstractItemView& view, GridModel& cells, CellEditing& editing)
    : view_(view), cells_(cells), editing_(editing) {}

void GridClipboard::SetBlockChange(std::function<void(const TNotifyEvent&)> run) {
    blockChange_ = std::move(run);
}

bool GridClipboard::Key(const QKeyEvent& event) {
    if (event.matches(QKeySequence::Copy)) {
        CopySelection();
        return true;
    }
    if (event.matches(QKeySequence::Paste) && cells_.Editable()) {
        Paste();
        return true;
    }
    return false;
}

// The question and the note of a block are modal moments: the paste is a command, so nothing
// else starts meanwhile and the answer applies to the grid as it was asked about.
void GridClipboard::Paste() {
    RunCommand([this] {
        const QModelIndex current = view_.currentIndex();
        if (!cells_.Editable() || !(cells_.flags(current) & Qt::ItemIsEditable)) return;
        const QString text = QApplication::clipboard()->text();
        QLineEdit* editor = editing_.Editor();
        if (IsBlock(text)) {
            PasteBlock(text);
        } else if (editor && text.size() > LongPaste) {
            // The editor would take seconds over a text this long: it goes into the cell as a block
            // does, in place of what was selected, and editing ends.
            QString whole = editor->text();
            const int from =
                editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
            whole.replace(from, editor->selectedText().size(), text);
            editing_.EndEditing();
            cells_.SetText(current.column(), current.row(), whole.toStdString());
        } else if (editor) {
            editor->insert(text);
        } else if (!text.isEmpty()) {
            cells_.SetText(current.column(), current.row(), text.toStdString());
        }
    });
}

// From the current cell rightwards and downwards; what lies beyond the grid is left out and
// only counted, so that a clipboard of any size costs what fits. Cells that hold text are
// overwritten only when the user agrees.
void GridClipboard::PasteBlock(const QString& text) {
    const int left = view_.currentIndex().column();
    const int top = view_.currentIndex().row();
    const TFittedBlock block = FitBlock(text, cells_.Rows() - top, cells_.Cols() - left);
    bool overwrites = false;
    int right = left;
    int bottom = top;
    for (int i = 0; i < int(block.Rows.size()); ++i) {
        for (int j = 0; j < block.Rows[i].size(); ++j) {
            overwrites = overwrites || !cells_.Text(left + j, top + i).empty();
            right = std::max(right, left + j);
            bottom = std::max(bottom, top + i);
        }
    }
    if (overwrites && !AskYesNo(OverwriteQuestion)) return;

    editing_.EndEditing();  // the editor would hold the text the block replaces
    const TNotifyEvent change = [&] { cells_.SetBlock(left, top, block.Rows); };
    if (blockChange_)
        blockChange_(change);
    else
        change();
    view_.selectionModel()->select(
        QItemSelection(cells_.index(top, left), cells_.index(bottom, right)),
        QItemSelectionModel::ClearAndSelect);
    if (block.LeftOut > 0) ShowMessage(LeftOutNote + std::to_string(block.LeftOut));
}

// The bounding rectangle of the selection, the current cell when nothing is selected.
void GridClipboard::CopySelection() {
    QModelIndexList selected = view_.selectionModel()->selectedIndexes();
    if (selected.isEmpty()) selected << view_.currentIndex();
    int left = cells_.Cols(), top = cells_.Rows(), right = -1, bottom = -1;
    for (const QModelIndex& cell : selected) {
        left = std::min(left, cell.column());
        top = std::min(top, cell.row());
        right = std::max(right, cell.column());
        bottom = std::max(bottom, cell.row());
    }
    std::vector<QStringList> rows;
    for (int row = top; row <= bottom; ++row) {
        QStringList values;
        for (int col = left; col <= right; ++col) values << CellText(cells_.Text(col, row));
        rows.push_back(values);
    }
    CopyTable(rows);
}
