/*
 * Shows a caption, a check box and a read-only table of one iteration sheet, and copies rows of
 * it. Fill hands the sheet to the model, which keeps its own copy and asks it for a cell's text
 * when one is needed. Display and copying both go through the model's Text, so the check box's
 * flag changes them alike, and it stays set when another sheet is filled in.
 */
#include "ui/IterationSheetView.hpp"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/ClipboardTable.hpp"
#include "ui/KeyChar.hpp"

namespace {

const QString TableName = QStringLiteral("Итерации");
const QString EveryDigitText = QStringLiteral("Все цифры");
const QString CopyText = QStringLiteral("Копировать");
const QString CopyAllText = QStringLiteral("Копировать всё");

// Rows measured for the width of a column: the first screenful or so and the last; later
// rows of a run are no wider than its first, whose values have settled.
constexpr int MeasuredRows = 64;

}  // namespace

class IterationSheetModel final : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // A full reset, since the new sheet may differ in rows and columns; views drop their selection
    // and current cell with it.
    void SetSheet(const TIterationSheet& sheet) {
        beginResetModel();
        sheet_ = sheet;
        endResetModel();
    }

    void SetEveryDigit(bool everyDigit) {
        everyDigit_ = everyDigit;
        // Texts change here but not the shape, so no reset is needed and the selection survives.
        // An empty sheet has no last cell: its rowCount() - 1 would be -1.
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

    const TIterationSheet& Sheet() const { return sheet_; }

    QString Text(int row, int column) const {
        return QString::fromStdString(sheet_.Cell(row, column, everyDigit_));
    }

    QStringList Header() const {
        QStringList header;
        for (const std::string& text : sheet_.Header) header << QString::fromStdString(text);
        return header;
    }

    QStringList Row(int row) const {
        QStringList texts;
        for (int column = 0; column < columnCount(); ++column) texts << Text(row, column);
        return texts;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : sheet_.Rows;
    }

    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(sheet_.Header.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole) return Text(index.row(), index.column());
        // Numbers line up by their last digit; the gap's words read from the left.
        if (role == Qt::TextAlignmentRole)
            return int(index.row() == sheet_.GapRow && index.column() > 0 ? Qt::AlignLeft
                                                                          : Qt::AlignRight) |
                   Qt::AlignVCenter;
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Row headers and other roles fall through to the base class; the bound keeps a section
        // past the last column from indexing beyond Header.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole &&
            section < int(sheet_.Header.size()))
            return QString::fromStdString(sheet_.Header[std::size_t(section)]);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

  private:
    TIterationSheet sheet_;
    // Starts off, like the unticked check box, and changes only through its toggled signal, so the
    // two agree.
    bool everyDigit_ = false;
};

IterationSheetView::IterationSheetView(QWidget* parent)
    : QWidget(parent),
      caption_(new QLabel(this)),
      everyDigit_(new QCheckBox(EveryDigitText, this)),
      view_(new QTableView(this)),
      model_(new IterationSheetModel(this)) {
    caption_->setTextFormat(Qt::PlainText);
    caption_->setWordWrap(true);
    caption_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    view_->setModel(model_);
    view_->setAccessibleName(TableName);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setTabKeyNavigation(false);  // the arrows move in the table, Tab leaves it
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setResizeContentsPrecision(MeasuredRows);
    view_->horizontalHeader()->setHighlightSections(false);

    auto* copy = new QAction(CopyText, view_);
    copy->setShortcut(QKeySequence::Copy);
    // Ctrl+C copies rows only while the table has the focus, which leaves it to the selectable
    // caption when that has it.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this] { Copy(false); });
    auto* copyAll = new QAction(CopyAllText, view_);
    connect(copyAll, &QAction::triggered, this, [this] { Copy(true); });
    view_->addActions({copy, copyAll});
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    view_->installEventFilter(this);

    connect(everyDigit_, &QCheckBox::toggled, this, [this](bool on) {
        // The model goes first: the columns are measured from its texts, and dataChanged alone
        // would leave them at the old width.
        model_->SetEveryDigit(on);
        view_->resizeColumnsToContents();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addWidget(everyDigit_);
    layout->addWidget(view_, 1);
}

void IterationSheetView::Fill(const TIterationSheet& sheet) {
    caption_->setText(QString::fromStdString(sheet.Caption));
    model_->SetSheet(sheet);
    // Reads the sheet back from the model, so it must follow SetSheet.
    ShowGap();
    view_->resizeColumnsToContents();
}

// Shift+F10 opens the menu at the current row, as the menu key does.
bool IterationSheetView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress &&
        IsContextMenuKey(*static_cast<QKeyEvent*>(event))) {
        // Without a current cell the rectangle is invalid and the menu opens at the viewport's top
        // left corner, (0, 0).
        const QRect cell = view_->visualRect(view_->currentIndex());
        const QPoint at = cell.isValid() ? cell.center() : QPoint();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, view_->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view_->viewport(), &menu);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The gap's words run across the row rather than widen the first value's column.
void IterationSheetView::ShowGap() {
    // Spans belong to the view, not to the sheet, so the previous gap's must go before it lies
    // over an ordinary row.
    view_->clearSpans();
    const TIterationSheet& sheet = model_->Sheet();
    // A negative GapRow means no gap. With 5 columns the span starts at column 1 and covers 4;
    // with 2 there would be a single cell, nothing to join.
    if (sheet.GapRow >= 0 && sheet.Header.size() > 2)
        view_->setSpan(sheet.GapRow, 1, 1, int(sheet.Header.size()) - 1);
}

void IterationSheetView::Copy(bool all) const {
    std::vector<QStringList> rows{model_->Header()};
    if (all) {
        for (int row = 0; row < model_->rowCount(); ++row) rows.push_back(model_->Row(row));
    } else {
        QModelIndexList selected = view_->selectionModel()->selectedRows();
        // With no row selected nothing is copied, not even the header, whereas all = true on an
        // empty sheet still copies the header.
        if (selected.isEmpty()) return;
        // The selection need not come in table order: rows 7 and then 3 picked with Ctrl are
        // copied as 3, 7.
        std::sort(selected.begin(), selected.end(),
                  [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        for (const QModelIndex& index : selected) rows.push_back(model_->Row(index.row()));
    }
    CopyTable(rows);
}
