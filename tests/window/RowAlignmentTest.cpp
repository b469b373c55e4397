/*
 * Scrolls the grids by keyboard, wheel and scroll bar and measures on the screen whether their
 * rows stay level. The small helpers reach the Qt view behind a grid, find a row's height on the
 * screen and imitate the user's scrolling. One test runs for several orders and window sizes: it
 * checks the top position, then takes each way of scrolling to the end and checks the bottom and a
 * middle position.
 */
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <functional>
#include <string>

#include "tests/support/ParamName.hpp"
#include "tests/window/WindowFixture.hpp"

// A row across the window is one equation: A, B and x show row i at the same height, at every
// scroll position, however the grids were scrolled.
namespace {

QTableView* View(const TStringGrid& grid) {
    // The cast is unchecked, so it holds only while the widget behind a grid is a QTableView.
    return static_cast<QTableView*>(grid.Handle());
}

// The last column's cell of data row `row`: a data cell in every grid.
QModelIndex LastCell(const TStringGrid& grid, int row) {
    // At order 10 this is column 10 in A and column 0 in B and x, which have a single column.
    return View(grid)->model()->index(row, grid.ColCount() - 1);
}

// The top of data row `row` on the screen, whether in view or not.
int RowTop(const TStringGrid& grid, int row) {
    const QTableView* view = View(grid);
    // visualRect counts from the grid's own viewport and goes negative for rows scrolled off
    // above; only in screen coordinates can the three grids be compared.
    return view->viewport()->mapToGlobal(view->visualRect(LastCell(grid, row)).topLeft()).y();
}

void WheelDown(const TStringGrid& grid, int notches) {
    QWidget* cells = View(grid)->viewport();
    const QPoint at = cells->rect().center();
    for (int i = 0; i < notches; ++i) {
        // In Qt 120 units are one notch of a common wheel, and a negative value scrolls down. The
        // event goes to the viewport, where a scroll area takes its wheel events.
        QWheelEvent wheel(at, cells->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(cells, &wheel);
    }
}

void ScrollBarToEnd(const TStringGrid& grid) {
    QScrollBar* bar = View(grid)->verticalScrollBar();
    bar->setValue(bar->maximum());
}

struct RowsCase {
    const char* name;
    int order;
    QSize window;  // client size; the default one first
};

class RowsLineUp : public Window, public testing::WithParamInterface<RowsCase> {
  public:
    // A is the yardstick for B and x; where names the scroll position in a failure.
    void ExpectRowsLevel(const char* where) const {
        SCOPED_TRACE(where);
        const int n = GetParam().order;
        for (int row = 1; row <= n; ++row) {
            const int a = RowTop(form->StringGrid1, row);
            EXPECT_EQ(RowTop(form->StringGrid2, row), a) << "row " << row;
            EXPECT_EQ(RowTop(form->StringGrid3, row), a) << "row " << row;
        }
    }
};

TEST_P(RowsLineUp, AtTheTopInTheMiddleAndAtTheBottomWhateverScrolls) {
    const RowsCase& c = GetParam();
    form->Handle()->resize(c.window);
    UseOrder(c.order);
    // Lets the pending layout and scroll bar ranges settle before anything is measured.
    QApplication::processEvents();
    ExpectRowsLevel("top");
    const struct {
        const char* how;
        std::function<void()> scroll;
    } roads[] = {
        {"Ctrl+End in A",
         [&] {
             form->StringGrid1.SetFocus();
             Press(Qt::Key_End, Qt::ControlModifier);
         }},
        {"Ctrl+Home in A, then the wheel over A",
         [&] {
             // Relies on the focus that the road before left in A, so these two must keep their
             // order. One notch per equation reaches the end as long as a notch moves at least one
             // row.
             Press(Qt::Key_Home, Qt::ControlModifier);
             WheelDown(form->StringGrid1, c.order);
         }},
        {"Backtab in B wrapping to the last equation",
         [&] {
             // Starts on the first equation, from which Backtab has nowhere to go but round to the
             // last.
             form->StringGrid2.SetCurrentCell(0, 1);
             form->StringGrid2.SetFocus();
             Press(Qt::Key_Backtab);
         }},
        {"scroll bar of A", [&] { ScrollBarToEnd(form->StringGrid1); }},
        {"scroll bar of B", [&] { ScrollBarToEnd(form->StringGrid2); }},
        {"scroll bar of x", [&] { ScrollBarToEnd(form->StringGrid3); }},
        {"wheel over x", [&] { WheelDown(form->StringGrid3, c.order); }},
    };
    for (const auto& road : roads) {
        // Back to the top, so that a road which scrolls nothing cannot pass on the position left
        // by the one before. x is not set here: it has to follow the others.
        for (const TStringGrid* grid : {&form->StringGrid1, &form->StringGrid2})
            View(*grid)->verticalScrollBar()->setValue(0);
        road.scroll();
        QApplication::processEvents();
        SCOPED_TRACE(road.how);
        // The last equation is in view in every grid, from its top to its bottom.
        for (const TStringGrid* grid :
             {&form->StringGrid1, &form->StringGrid2, &form->StringGrid3}) {
            const QTableView* view = View(*grid);
            const QRect last = view->visualRect(LastCell(*grid, c.order));
            EXPECT_GE(last.top(), 0) << grid->Handle()->accessibleName().toStdString();
            // A QRect's bottom is its last pixel row: in a viewport 300 high, a row flush with the
            // lower edge ends at 299.
            EXPECT_LE(last.bottom(), view->viewport()->height() - 1)
                << grid->Handle()->accessibleName().toStdString();
        }
        ExpectRowsLevel("bottom");
        // Moves B alone, to 3, 6 or 16 for orders 10, 20 and 50, or to the bar's maximum if that
        // is less; A and x must follow to stay level.
        View(form->StringGrid2)->verticalScrollBar()->setValue(c.order / 3);
        ExpectRowsLevel("middle");
    }
}

INSTANTIATE_TEST_SUITE_P(Window, RowsLineUp,
                         testing::Values(RowsCase{"Order10", 10, {830, 480}},
                                         RowsCase{"Order20", 20, {830, 480}},
                                         RowsCase{"Order50", 50, {830, 480}},
                                         RowsCase{"Order50Taller", 50, {830, 497}},
                                         RowsCase{"Order50Larger", 50, {1100, 700}},
                                         RowsCase{"Order20Maximised2x", 20, {960, 505}}),
                         CaseName<RowsCase>);

}  // namespace
