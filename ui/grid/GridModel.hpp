// The cells of a string grid: texts by [column, row], counts, and which cells are fixed.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Texts are kept apart from the counts, so a shrink hides them and a grow shows them again.
class GridModel final : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    std::string Text(int col, int row) const;
    void SetText(int col, int row, const std::string& text);
    // Rows of texts from [col, row] rightwards and downwards, cells beyond the counts left out.
    void SetBlock(int col, int row, const std::vector<QStringList>& rows);

    // A note tells of the texts as they stand: a changed text takes every note away.
    QString Note(int col, int row) const;
    void SetNote(int col, int row, const QString& note);

    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    // Counts are at least 1; a count not above the fixed ones lowers them to count − 1.
    void SetCols(int count);
    void SetRows(int count);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    // Kept below the count, so at least one row and one column stay ordinary.
    void SetFixedCols(int count);
    void SetFixedRows(int count);
    bool IsFixed(const QModelIndex& index) const;

    bool Editable() const { return editable_; }
    void SetEditable(bool editable);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The fixed cells' texts, so that a screen reader names a cell's column and row by them; a
    // grid without a fixed column names its data rows by their numbers.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Fixed cells are neither enabled nor selectable, so the view never makes one current.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    void Restyle();
    QString FixedTexts(int section, Qt::Orientation orientation) const;

    void Changed(int col, int row, const std::string& text);

    std::map<std::pair<int, int>, std::string> texts_;
    std::map<std::pair<int, int>, QString> notes_;
    int cols_ = 5;
    int rows_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    bool editable_ = true;
};
