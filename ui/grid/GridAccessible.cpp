#include "ui/grid/GridAccessible.hpp"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QPointer>
#include <algorithm>
#include <map>
#include <utility>

#include "ui/AccessibleRole.hpp"
#include "ui/grid/CellEditor.hpp"
#include "ui/grid/GridGeometry.hpp"
#include "ui/grid/GridModel.hpp"

namespace {

// Fixed cells stay cells of the model but are no data: the table counts from the first data
// row and column.
QModelIndex ModelCell(const GridModel& cells, int row, int col) {
    return cells.index(row + cells.FixedRows(), col + cells.FixedCols());
}

QString HeaderText(const GridModel& cells, int section, Qt::Orientation orientation) {
    return cells.headerData(section, orientation, Qt::DisplayRole).toString();
}

QRect OnScreen(const QAbstractItemView& view, const GridGeometry& grid, int col, int row) {
    const QRect rect = grid.ShownRect(col, row);
    return QRect(view.mapToGlobal(rect.topLeft()), rect.size());
}

// What a header and a cell share: a leaf of the grid's table, with no object of its own.
class GridLeafAccessible : public QAccessibleInterface {
  public:
    GridLeafAccessible(QAbstractItemView& view, const GridGeometry& grid)
        : view_(&view), grid_(grid) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

  protected:
    QPointer<QAbstractItemView> view_;
    const GridGeometry& grid_;  // the view itself, there while view_ is
};

// A fixed cell read as the header of its data column (above) or data row (beside).
class HeaderAccessible final : public GridLeafAccessible {
  public:
    HeaderAccessible(QAbstractItemView& view, const GridGeometry& grid, Qt::Orientation orientation,
                     int section)
        : GridLeafAccessible(view, grid), orientation_(orientation), section_(section) {}

    bool isValid() const override {
        if (!view_) return false;
        const GridModel& cells = grid_.Cells();
        return orientation_ == Qt::Horizontal
                   ? cells.FixedRows() > 0 && section_ >= cells.FixedCols() &&
                         section_ < cells.Cols()
                   : section_ >= cells.FixedRows() && section_ < cells.Rows();
    }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) return {};
        return HeaderText(grid_.Cells(), section_, orientation_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const GridModel& cells = grid_.Cells();
        // The fixed cell nearest the data: the last fixed row above, the last fixed column beside.
        return orientation_ == Qt::Horizontal
                   ? OnScreen(*view_, grid_, section_, cells.FixedRows() - 1)
                   : OnScreen(*view_, grid_, std::max(cells.FixedCols() - 1, 0), section_);
    }
    QAccessible::Role role() const override {
        return orientation_ == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invalid = !isValid();
        return state;
    }

  private:
    Qt::Orientation orientation_;
    int section_;  // the model's column (horizontal) or row (vertical)
};

// A data cell of the model at [column, row]; its table position follows the fixed counts.
class CellAccessible final : public GridLeafAccessible, public QAccessibleTableCellInterface {
  public:
    CellAccessible(QAbstractItemView& view, const GridGeometry& grid, int modelRow, int modelCol)
        : GridLeafAccessible(view, grid), row_(modelRow), col_(modelCol) {}

    bool isValid() const override {
        if (!view_) return false;
        const GridModel& cells = grid_.Cells();
        return row_ >= cells.FixedRows() && col_ >= cells.FixedCols() && row_ < cells.Rows() &&
               col_ < cells.Cols();
    }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return Index().data(Qt::DisplayRole).toString();
        // Screen readers read a row of a table by its cells' contents alone, which says nothing
        // of an empty cell: the description says where the cell is.
        if (t == QAccessible::Description) {
            const QString note = grid_.Cells().Note(col_, row_);
            const QString place = CellPlace(grid_.Cells(), Index());
            return note.isEmpty() ? place : place + QStringLiteral("; ") + note;
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return isValid() ? OnScreen(*view_, grid_, col_, row_) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        state.selected = isSelected();
        state.focused = view_->hasFocus() && view_->currentIndex() == Index();
        state.editable = grid_.Cells().Editable();
        state.readOnly = !state.editable;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override {
        return isValid() && view_->selectionModel()->isSelected(Index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return view_ ? col_ - grid_.Cells().FixedCols() : -1; }
    int rowIndex() const override { return view_ ? row_ - grid_.Cells().FixedRows() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

  private:
    QModelIndex Index() const { return grid_.Cells().index(row_, col_); }

    int row_;
    int col_;
};

// The view itself: its data cells are its children, row by row.
class TableAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    TableAccessible(QAbstractItemView& view, const GridGeometry& grid)
        : QAccessibleWidget(&view, QAccessible::Table), view_(view), grid_(grid) {}

    ~TableAccessible() override {
        for (const auto& [key, id] : cells_) QAccessible::deleteAccessibleInterface(id);
        for (const auto& [key, id] : headers_) QAccessible::deleteAccessibleInterface(id);
    }

    // The context menu opens from assistive technology too, as from the menu key; posted, so
    // that the caller is answered before the menu spins its own loop.
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }
    void doAction(const QString& action) override {
        if (action != showMenuAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        QCoreApplication::postEvent(
            &view_, new QContextMenuEvent(QContextMenuEvent::Keyboard, QPoint(), QPoint()));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Children: the data cells, row by row.
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override {
        const int cols = columnCount();
        if (index < 0 || cols == 0 || index >= childCount()) return nullptr;
        return cellAt(index / cols, index % cols);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || child->role() != QAccessible::Cell || child->parent() != this)
            return -1;
        auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        if (cell == nullptr || cell->rowIndex() < 0 || cell->columnIndex() < 0) return -1;
        return cell->rowIndex() * columnCount() + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = view_.viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex cell = view_.indexAt(at);
        if (!cell.isValid() || grid_.Cells().IsFixed(cell)) return nullptr;
        return ModelCellAccessible(cell.row(), cell.column());
    }
    QAccessibleInterface* focusChild() const override {
        if (!view_.hasFocus()) return QAccessibleWidget::focusChild();
        const QModelIndex current = view_.currentIndex();
        if (!current.isValid() || grid_.Cells().IsFixed(current)) return nullptr;
        return ModelCellAccessible(current.row(), current.column());
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        const QModelIndex cell = ModelCell(grid_.Cells(), row, column);
        return ModelCellAccessible(cell.row(), cell.column());
    }
    int selectedCellCount() const override { return int(SelectedData().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& cell : SelectedData())
            cells.append(ModelCellAccessible(cell.row(), cell.column()));
        return cells;
    }
    QString columnDescription(int column) const override {
        return HeaderText(grid_.Cells(), column + grid_.Cells().FixedCols(), Qt::Horizontal);
    }
    int columnCount() const override { return grid_.Cells().Cols() - grid_.Cells().FixedCols(); }
    QString rowDescription(int row) const override {
        return HeaderText(grid_.Cells(), row + grid_.Cells().FixedRows(), Qt::Vertical);
    }
    int rowCount() const override { return grid_.Cells().Rows() - grid_.Cells().FixedRows(); }
    // Ranges are rectangles of cells, never whole rows or columns of the system.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // Made once for each place and kept: a screen reader knows a cell by its identity.
    QAccessibleInterface* ModelCellAccessible(int row, int col) const {
        return Kept(cells_, {row, col}, [&] { return new CellAccessible(view_, grid_, row, col); });
    }
    QAccessibleInterface* HeaderAccessibleOf(Qt::Orientation orientation, int section) const {
        return Kept(headers_, {orientation, section},
                    [&] { return new HeaderAccessible(view_, grid_, orientation, section); });
    }

  private:
    template <class TKey, class TMake>
    static QAccessibleInterface* Kept(std::map<TKey, QAccessible::Id>& kept, const TKey& key,
                                      TMake make) {
        const auto found = kept.find(key);
        if (found != kept.end()) return QAccessible::accessibleInterface(found->second);
        QAccessibleInterface* made = make();
        kept.emplace(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    QModelIndexList SelectedData() const {
        QModelIndexList selected = view_.selectionModel()->selectedIndexes();
        selected.removeIf([this](const QModelIndex& cell) { return grid_.Cells().IsFixed(cell); });
        return selected;
    }

    QAbstractItemView& view_;
    const GridGeometry& grid_;                                        // the view itself
    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;    // by model row and column
    mutable std::map<std::pair<int, int>, QAccessible::Id> headers_;  // by orientation, section
};

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const {
    if (!isValid() || grid_.Cells().FixedRows() == 0) return {};
    auto* table = static_cast<TableAccessible*>(parent());
    return {table->HeaderAccessibleOf(Qt::Horizontal, col_)};
}

QList<QAccessibleInterface*> CellAccessible::rowHeaderCells() const {
    if (!isValid()) return {};
    auto* table = static_cast<TableAccessible*>(parent());
    return {table->HeaderAccessibleOf(Qt::Vertical, row_)};
}

QAccessibleInterface* GridAccessibleFactory(const QString&, QObject* object) {
    auto* view = qobject_cast<QAbstractItemView*>(object);
    const auto* grid = dynamic_cast<const GridGeometry*>(object);
    return view != nullptr && grid != nullptr ? new TableAccessible(*view, *grid) : nullptr;
}

}  // namespace

namespace {

QAccessible::UpdateHandler passedOn = nullptr;

// Every notice goes on as it would have, but for those TellsScreenReaders keeps back.
void PassOnTold(QAccessibleEvent* event) {
    if (!TellsScreenReaders(*event)) return;
    if (passedOn != nullptr) {
        passedOn(event);
        return;
    }
    // No one else listens in: to the platform, as without this handler.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(PassOnTold);
}

}  // namespace

void InstallGridAccessible() {
    // The cell editor is a line edit, read as every field of the program is.
    static const bool installed =
        (InstallAccessibleFactory(), QAccessible::installFactory(GridAccessibleFactory),
         passedOn = QAccessible::installUpdateHandler(PassOnTold), true);
    (void)installed;
}

bool TellsScreenReaders(const QAccessibleEvent& event) {
    switch (event.type()) {
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated: {
            const auto* editor = dynamic_cast<const CellEditor*>(event.object());
            return editor == nullptr || editor->hasFocus();
        }
        // Coming in, a grid in editing mode hands the keyboard on to its cell's editor before Qt
        // tells of the grid's own focus: the editor has told of the cell, its place and value,
        // and a screen reader told of the grid after it would take the table for the focus.
        case QAccessible::Focus: {
            const QObject* object = event.object();
            return object == nullptr || dynamic_cast<const GridGeometry*>(object) == nullptr ||
                   QApplication::focusWidget() == object;
        }
        default:
            return true;
    }
}

QString CellPlace(const GridModel& cells, const QModelIndex& cell) {
    const QString column = HeaderText(cells, cell.column(), Qt::Horizontal);
    const QString row = HeaderText(cells, cell.row(), Qt::Vertical);
    if (cells.FixedCols() == 0) return QStringList{column, row}.join(QLatin1Char(' '));
    QStringList parts{row, column};
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

bool HasKeyboard(const QWidget& view) {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == &view || view.isAncestorOf(focus));
}

void AnnounceCurrentCell(QAbstractItemView& view, const GridModel& cells) {
    const QModelIndex current = view.currentIndex();
    if (!current.isValid() || cells.IsFixed(current) || !HasKeyboard(view)) return;
    auto* table = dynamic_cast<TableAccessible*>(QAccessible::queryAccessibleInterface(&view));
    if (table == nullptr) return;
    QAccessibleEvent focus(table->ModelCellAccessible(current.row(), current.column()),
                           QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}
