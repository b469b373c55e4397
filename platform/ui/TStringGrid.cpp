// A small stand-in for the grid: enough for the window and its tests.
#include "TStringGrid.hpp"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <algorithm>
#include <map>
#include <utility>

// The map `cells` holds the text of the grid; the table items are a view of it that Refill
// rebuilds. Edits made in the view flow back through itemChanged. Keys are {column, row}, whereas
// Qt's item calls take the row first.
class TStringGrid::TImpl final : public QTableWidget {
  public:
    explicit TImpl(QWidget* parent) : QTableWidget(5, 5, parent) {
        horizontalHeader()->hide();
        verticalHeader()->hide();
        horizontalHeader()->setDefaultSectionSize(64);
        verticalHeader()->setDefaultSectionSize(24);
        connect(this, &QTableWidget::itemChanged, [this](QTableWidgetItem* item) {
            cells[{item->column(), item->row()}] = item->text().toStdString();
        });
        Refill();
    }

    // Replaces every item, and setItem deletes the one it displaces, so no item pointer may be
    // kept across a call. Without the blocker each setItem would emit itemChanged and write an
    // entry into `cells`, even for cells never set.
    void Refill() {
        const QSignalBlocker quiet(this);
        for (int row = 0; row < rowCount(); ++row)
            for (int col = 0; col < columnCount(); ++col) {
                auto* item = new QTableWidgetItem(QString::fromStdString(Cell(col, row)));
                // With one fixed row and column, column 3 of row 0 is locked and shaded; in a
                // read-only grid column 2 of row 2 is locked too but keeps the normal background.
                if (row < fixedRows || col < fixedCols || !editable) {
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                }
                if (row < fixedRows || col < fixedCols) item->setBackground(palette().button());
                setItem(row, col, item);
            }
    }

    std::string Cell(int col, int row) const {
        const auto found = cells.find({col, row});
        return found == cells.end() ? std::string() : found->second;
    }

    bool Editing() const { return state() == EditingState; }

    std::map<std::pair<int, int>, std::string> cells;
    int fixedRows = 1;
    int fixedCols = 1;
    bool editable = true;

  protected:
    // A read-only grid leaves typed letters to the window's accelerators.
    void keyPressEvent(QKeyEvent* event) override {
        // Arrow keys carry no text and Enter's is a control character, so both still reach the
        // table.
        if (!editable && !event->text().isEmpty() && event->text()[0].isPrint())
            event->ignore();
        else
            QTableWidget::keyPressEvent(event);
    }
};

TStringGrid::TStringGrid(QWidget* parent) : TControl(new TImpl(parent)) {
    impl_ = static_cast<TImpl*>(Handle());
}

TStringGrid::~TStringGrid() = default;

std::string TStringGrid::Cells(int col, int row) const {
    return impl_->Cell(col, row);
}

void TStringGrid::SetCells(int col, int row, const std::string& text) {
    // Stored even when the cell lies outside the table: text set in column 7 of a five-column grid
    // appears once the count reaches 8.
    impl_->cells[{col, row}] = text;
    if (QTableWidgetItem* item = impl_->item(row, col)) {
        // The map already has the text, so the signal that would write it back is held off.
        const QSignalBlocker quiet(impl_);
        item->setText(QString::fromStdString(text));
    }
}

int TStringGrid::ColCount() const {
    return impl_->columnCount();
}
int TStringGrid::RowCount() const {
    return impl_->rowCount();
}

void TStringGrid::SetColCount(int count) {
    count = std::max(count, 1);
    // Keeps at least one column unfixed: shrinking to 3 with 3 fixed leaves 2 fixed. This must
    // precede Refill, which reads the fixed count.
    if (count <= impl_->fixedCols) impl_->fixedCols = count - 1;
    impl_->setColumnCount(count);
    impl_->Refill();
}

void TStringGrid::SetRowCount(int count) {
    count = std::max(count, 1);
    if (count <= impl_->fixedRows) impl_->fixedRows = count - 1;
    // Rows cut off here keep their text in `cells`, and Refill shows it again if the count grows
    // back.
    impl_->setRowCount(count);
    impl_->Refill();
}

int TStringGrid::FixedCols() const {
    return impl_->fixedCols;
}
int TStringGrid::FixedRows() const {
    return impl_->fixedRows;
}

void TStringGrid::SetFixedCols(int count) {
    impl_->fixedCols = count;
    impl_->Refill();
}

void TStringGrid::SetFixedRows(int count) {
    impl_->fixedRows = count;
    impl_->Refill();
}

void TStringGrid::SetColWidth(int col, int width) {
    impl_->setColumnWidth(col, width);
}

void TStringGrid::SetEditable(bool editable) {
    impl_->editable = editable;
    impl_->Refill();
}

bool TStringGrid::EditorMode() const {
    return impl_->Editing();
}

int TStringGrid::Col() const {
    // Qt gives -1 when no cell is current.
    return impl_->currentColumn();
}
int TStringGrid::Row() const {
    return impl_->currentRow();
}
