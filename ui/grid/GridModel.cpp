/*
 * Keeps a grid's texts and notes in maps keyed by {column, row} and serves them to Qt's views,
 * which address cells the other way round, as index(row, column). Every write of a text passes
 * through Changed before it is stored, then signals the cells in range. The fixed cells also feed
 * the header texts, so a write that touches them signals the headers too. The counts stay at least
 * 1 and the fixed counts below them, which the clamps and the corner indexes in Restyle rely on.
 */
#include "ui/grid/GridModel.hpp"

#include <algorithm>

#include "ui/grid/CellText.hpp"

std::string GridModel::Text(int col, int row) const {
    const auto found = texts_.find({col, row});
    return found == texts_.end() ? std::string() : found->second;
}

void GridModel::SetText(int col, int row, const std::string& text) {
    // Before the store, because Changed compares the new text with the one still held.
    Changed(col, row, text);
    texts_[{col, row}] = text;
    // A text outside the counts is stored without a signal, as no index exists for it yet; it
    // shows once the grid grows.
    if (col < cols_ && row < rows_) {
        const QModelIndex cell = index(row, col);
        emit dataChanged(cell, cell);
        if (row < fixedRows_) emit headerDataChanged(Qt::Horizontal, col, col);
        if (col < fixedCols_) emit headerDataChanged(Qt::Vertical, row, row);
    }
}

void GridModel::SetBlock(int col, int row, const std::vector<QStringList>& rows) {
    // One before the start means nothing written yet. From column 3 of a 5-column grid, a row of
    // four texts fills columns 3 and 4, so right ends at 4.
    int right = col - 1;
    int bottom = row - 1;
    for (int i = 0; i < int(rows.size()) && row + i < rows_; ++i) {
        for (int j = 0; j < rows[i].size() && col + j < cols_; ++j) {
            const std::string text = rows[i][j].toStdString();
            Changed(col + j, row + i, text);
            texts_[{col + j, row + i}] = text;
            right = std::max(right, col + j);
            bottom = row + i;
        }
    }
    // Nothing fitted or every row was empty, so there is no rectangle to signal.
    if (right < col || bottom < row) return;
    // One signal spans the widest row written, even where other rows were shorter.
    emit dataChanged(index(row, col), index(bottom, right));
    if (row < fixedRows_) emit headerDataChanged(Qt::Horizontal, col, right);
    if (col < fixedCols_) emit headerDataChanged(Qt::Vertical, row, bottom);
}

QString GridModel::Note(int col, int row) const {
    const auto found = notes_.find({col, row});
    return found == notes_.end() ? QString() : found->second;
}

void GridModel::SetNote(int col, int row, const QString& note) {
    if (note.isEmpty())
        notes_.erase({col, row});
    else
        notes_[{col, row}] = note;
}

// An editor closing on its text unchanged writes it back: that keeps the notes.
void GridModel::Changed(int col, int row, const std::string& text) {
    // A cell never set reads as empty, so writing an empty text there keeps the notes too.
    if (!notes_.empty() && Text(col, row) != text) notes_.clear();
}

void GridModel::SetCols(int count) {
    count = std::max(count, 1);
    if (count == cols_) return;
    // Lowered while the old count still holds, so that Restyle's signals go out before the removal
    // begins. With 2 fixed columns, a count of 2 leaves 1 fixed.
    if (count <= fixedCols_) SetFixedCols(count - 1);
    if (count > cols_) {
        // Qt wants the first and last new column, both inclusive, and the count changed only
        // between begin and end: 5 to 8 announces 5 to 7.
        beginInsertColumns({}, cols_, count - 1);
        cols_ = count;
        endInsertColumns();
    } else {
        beginRemoveColumns({}, count, cols_ - 1);
        cols_ = count;
        endRemoveColumns();
    }
}

void GridModel::SetRows(int count) {
    count = std::max(count, 1);
    if (count == rows_) return;
    if (count <= fixedRows_) SetFixedRows(count - 1);
    if (count > rows_) {
        beginInsertRows({}, rows_, count - 1);
        rows_ = count;
        endInsertRows();
    } else {
        beginRemoveRows({}, count, rows_ - 1);
        rows_ = count;
        endRemoveRows();
    }
}

void GridModel::SetFixedCols(int count) {
    fixedCols_ = std::clamp(count, 0, cols_ - 1);
    Restyle();
}

void GridModel::SetFixedRows(int count) {
    fixedRows_ = std::clamp(count, 0, rows_ - 1);
    Restyle();
}

bool GridModel::IsFixed(const QModelIndex& index) const {
    return index.column() < fixedCols_ || index.row() < fixedRows_;
}

void GridModel::SetEditable(bool editable) {
    editable_ = editable;
    Restyle();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // Only the root has rows; a cell of a table has no children.
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return CellText(Text(index.column(), index.row()));
}

// Without a fixed column a data row is named by its number: row i of a grid with one fixed row
// is the i-th line of data.
QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical && fixedCols_ == 0)
        return section < fixedRows_ ? QString() : QString::number(section);
    return FixedTexts(section, orientation);
}

QString GridModel::FixedTexts(int section, Qt::Orientation orientation) const {
    QStringList texts;
    const int fixed = orientation == Qt::Horizontal ? fixedRows_ : fixedCols_;
    for (int i = 0; i < fixed; ++i) {
        // For a column header the section is the column and i runs down the fixed rows; for a row
        // header they swap.
        const std::string& text =
            orientation == Qt::Horizontal ? Text(section, i) : Text(i, section);
        texts << CellText(text).trimmed();
    }
    // Trimming came first, so cells of blanks alone drop out here too and leave no double spaces
    // in the joined name.
    texts.removeAll(QString());
    return texts.join(QLatin1Char(' '));
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    SetText(index.column(), index.row(), value.toString().toStdString());
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    // The view takes a missing ItemIsEnabled as the sign that a cell cannot become current or open
    // the menu.
    if (!index.isValid() || IsFixed(index)) return Qt::ItemNeverHasChildren;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (editable_) flags |= Qt::ItemIsEditable;
    return flags;
}

// Which cells are fixed or editable changed: every cell is drawn again.
void GridModel::Restyle() {
    emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
    emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
    emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
}
