// The table of iterations as the user meets it: under its header, every digit at a switch, rows
// copied with the keyboard or from the context menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QTableView>
#include <QTest>

#include "platform/DecimalSeparator.hpp"
#include "tests/support/MenuWatcher.hpp"
#include "tests/support/UserInput.hpp"
#include "ui/IterationSheetView.hpp"

namespace {

// Sweeps 0, 1 and 2 of x = 1 + k with a change of 1, three left out, then sweep 6.
TIterationSheet Sheet() {
    TIterationSheet sheet;
    sheet.Header = {"k", "x1", "x2", "max|Δx|"};
    // Rows count from 0: 0 to 2 show sweeps 0 to 2, row 3 is the gap and row 4 shows sweep 6. Cell
    // below has to agree with both numbers.
    sheet.Rows = 5;
    sheet.GapRow = 3;
    sheet.Caption = "Решение прервано пользователем.";
    // Works out each text from row, column and digit mode and keeps no state. The gap row is
    // answered first because it stands for no single sweep; its last two cells are empty.
    sheet.Cell = [](int row, int column, bool everyDigit) -> std::string {
        if (row == 3) return column == 0 ? "…" : column == 1 ? "пропущено итераций: 3" : "";
        const int sweep = row == 4 ? 6 : row;
        if (column == 0) return std::to_string(sweep);
        if (column == 3) return sweep == 0 ? "" : everyDigit ? "1" : "1,000E+00";
        // The tens tell the column and the units the sweep: row 1, column 2 gives 1 + 1 + 20 = 22,
        // shown as 22,25 with every digit and as 22,25000 without.
        const std::string whole = std::to_string(1 + sweep + column * 10);
        return everyDigit ? whole + ",25" : whole + ",25000";
    };
    return sheet;
}

class IterationSheetViewTest : public testing::Test {
  protected:
    void SetUp() override {
        SetDecimalSeparator(',');
        window_.resize(600, 400);
        sheetView_->Fill(Sheet());
        window_.show();
        // A widget gets the keyboard focus once its window is active. A failure here ends SetUp,
        // and the test body is not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        View()->setFocus();
    }

    QTableView* View() const { return sheetView_->findChild<QTableView*>(); }
    QCheckBox* EveryDigit() const { return sheetView_->findChild<QCheckBox*>(); }

    // By the keyboard: the switch is a check box.
    void Switch() const {
        // Space toggles the focused check box, so a second call undoes the first. The focus then
        // goes back to the table, ready for a test's next key.
        EveryDigit()->setFocus();
        Press(Qt::Key_Space);
        View()->setFocus();
    }

    QStringList Header() const {
        QStringList texts;
        for (int column = 0; column < View()->model()->columnCount(); ++column)
            texts << View()->model()->headerData(column, Qt::Horizontal).toString();
        return texts;
    }

    // Reads the display text from the model, so a cell counts even when it is scrolled out of
    // sight or covered by a span.
    QStringList Row(int row) const {
        QStringList texts;
        for (int column = 0; column < View()->model()->columnCount(); ++column)
            texts << View()->model()->index(row, column).data().toString();
        return texts;
    }

    static QString Copied() { return QApplication::clipboard()->mimeData()->text(); }
    static QString CopiedHtml() { return QApplication::clipboard()->mimeData()->html(); }

    // Declared before the view, because members are made in this order and the view takes the
    // window as its parent. The window deletes its child, so the raw pointer needs no delete.
    QWidget window_;
    IterationSheetView* sheetView_ = new IterationSheetView(&window_);
};

TEST_F(IterationSheetViewTest, ShowsTheRowsUnderAHeaderThatStaysInView) {
    EXPECT_EQ(Header(), (QStringList{"k", "x1", "x2", "max|Δx|"}));
    EXPECT_TRUE(View()->horizontalHeader()->isVisible());
    EXPECT_FALSE(View()->verticalHeader()->isVisible());
    EXPECT_EQ(View()->model()->rowCount(), 5);
    EXPECT_EQ(Row(0), (QStringList{"0", "11,25000", "21,25000", ""}));
    EXPECT_EQ(Row(4), (QStringList{"6", "17,25000", "27,25000", "1,000E+00"}));
    // The gap's words run across the values' columns.
    EXPECT_EQ(Row(3)[1], "пропущено итераций: 3");
    // From column 1, a span of 3 reaches the last of the four columns.
    EXPECT_EQ(View()->columnSpan(3, 1), 3);
    EXPECT_EQ(sheetView_->findChild<QLabel*>()->text(), "Решение прервано пользователем.");
    EXPECT_EQ(View()->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(IterationSheetViewTest, TheSwitchShowsEveryDigitAndBack) {
    // Switch() toggles and does not set, so the rest of the test relies on the box starting
    // unchecked.
    ASSERT_FALSE(EveryDigit()->isChecked());
    Switch();
    EXPECT_TRUE(EveryDigit()->isChecked());
    EXPECT_EQ(Row(1), (QStringList{"1", "12,25", "22,25", "1"}));
    Switch();
    EXPECT_EQ(Row(1), (QStringList{"1", "12,25000", "22,25000", "1,000E+00"}));
}

// Selected rows in table order, whichever was chosen first, under the header line; an HTML table
// beside them carries each number's value.
TEST_F(IterationSheetViewTest, CtrlCCopiesTheSelectedRowsWithTheHeaderAsShown) {
    QApplication::clipboard()->clear();
    View()->selectRow(4);
    // Select without Clear adds row 1 to the chosen row 4, and Rows widens the one index to its
    // whole row. The lower row is chosen first to show that the copy follows the table's order.
    View()->selectionModel()->select(View()->model()->index(1, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Copied(),
              "k\tx1\tx2\tmax|Δx|\n1\t12,25000\t22,25000\t1,000E+00\n"
              "6\t17,25000\t27,25000\t1,000E+00");
    const QString html = CopiedHtml();
    EXPECT_EQ(html.count("<tr>"), 3);
    // The sdval attribute holds the number with a point and no padding zeros, 12.25, while the
    // cell's text stays as shown, 12,25000.
    EXPECT_TRUE(html.contains(R"(<td sdval="12.25" sdnum="1033;0;General">12,25000</td>)"))
        << html.toStdString();

    Switch();
    View()->selectRow(0);
    Press(Qt::Key_C, Qt::ControlModifier);
    // The empty last cell of sweep 0 keeps its tab, so the row has as many columns as the header;
    // no line break ends the text.
    EXPECT_EQ(Copied(), "k\tx1\tx2\tmax|Δx|\n0\t11,25\t21,25\t");
}

TEST_F(IterationSheetViewTest, TheContextMenuCopiesTheSelectionOrEverything) {
    const QString everything =
        "k\tx1\tx2\tmax|Δx|\n"
        "0\t11,25000\t21,25000\t\n"
        "1\t12,25000\t22,25000\t1,000E+00\n"
        "2\t13,25000\t23,25000\t1,000E+00\n"
        "…\tпропущено итераций: 3\t\t\n"
        "6\t17,25000\t27,25000\t1,000E+00";
    QApplication::clipboard()->clear();
    View()->selectRow(2);
    // visualRect() answers in viewport coordinates, which leave out the header, so the click below
    // maps the point into the table's own.
    const QPoint cell = View()->visualRect(View()->model()->index(2, 1)).center();
    const SeenMenu menu = WatchMenu(
        window_, [&] { RightClickAt(View(), View()->viewport()->mapTo(View(), cell)); },
        "Копировать всё");
    EXPECT_EQ(menu.captions, (QStringList{"Копировать", "Копировать всё"}));
    EXPECT_EQ(Copied(), everything);
    EXPECT_EQ(CopiedHtml().count("<tr>"), 6);

    // The selection of row 2 has to outlive the first menu, since the plain entry copies what is
    // selected.
    WatchMenu(
        window_, [&] { RightClickAt(View(), View()->viewport()->mapTo(View(), cell)); },
        "Копировать");
    EXPECT_EQ(Copied(), "k\tx1\tx2\tmax|Δx|\n2\t13,25000\t23,25000\t1,000E+00");

    // From the keyboard, as from the mouse.
    QApplication::clipboard()->clear();
    View()->setFocus();
    EXPECT_EQ(WatchMenu(
                  window_, [] { Press(Qt::Key_F10, Qt::ShiftModifier); }, "Копировать всё")
                  .captions,
              (QStringList{"Копировать", "Копировать всё"}));
    EXPECT_EQ(Copied(), everything);
}

// The arrows move in the table; Tab goes on to the next control and Shift+Tab back, never round
// the cells.
TEST_F(IterationSheetViewTest, TabLeavesTheTable) {
    Press(Qt::Key_Down);
    EXPECT_EQ(View()->currentIndex().row(), 1);
    // By default a table view takes Tab to walk its cells, so this fails if that navigation is
    // left on.
    Press(Qt::Key_Tab);
    EXPECT_FALSE(View()->hasFocus());
    View()->setFocus();
    Press(Qt::Key_Backtab);
    EXPECT_TRUE(EveryDigit()->hasFocus());
}

}  // namespace
