// Fixed cells stay in view while the data cells scroll; linked grids show the same rows.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWheelEvent>
#include <functional>
#include <string>

#include "tests/ui/GridFixture.hpp"

namespace {

// Scrolls grids that are larger than their windows and compares cell rectangles, pixels and top
// row numbers before and after. One fixture reuses the single-grid window and enlarges its grid,
// so that headers and data cells can be checked as both scroll bars move. The other builds three
// grids in one window and links their rows, then scrolls through one grid at a time and reads the
// top row of all three. Both run table-driven cases in which scroll position carries over unless a
// case resets it, so the order of steps matters.
constexpr int Last = 30;  // last row and column of a grid larger than its window

class ScrollTest : public GridTest {
  protected:
    // The base set-up comes first because it shows the window and focuses the grid. Counts are
    // Last + 1 since row 0 and column 0 hold the headers, leaving data cells 1 to 30 each way.
    void SetUp() override {
        GridTest::SetUp();
        grid_.SetRowCount(Last + 1);
        grid_.SetColCount(Last + 1);
        // One loop labels both headers because the grid is square.
        for (int c = 1; c <= Last; ++c) {
            grid_.SetCells(c, 0, " i=" + std::to_string(c));
            grid_.SetCells(0, c, " j=" + std::to_string(c));
        }
    }
    // True only when the whole cell lies inside the viewport; a cell cut by its edge does not
    // count. Both rectangles are in the view's coordinates.
    bool InView(int col, int row) {
        return View()->viewport()->geometry().contains(CellRect(col, row));
    }
    QImage Drawn(int col, int row) { return View()->grab(CellRect(col, row)).toImage(); }
};

TEST_F(ScrollTest, FixedCellsStayInViewWhileTheDataCellsScrollBothWays) {
    const QRect corner = CellRect(0, 0);
    const int headerTop = CellRect(1, 0).top();
    const int headerLeft = CellRect(0, 1).left();
    const QPalette palette = View()->palette();
    struct Case {
        const char* how;
        std::function<void()> scroll;
    };
    const Case cases[] = {
        {"scroll bars",
         [&] {
             View()->verticalScrollBar()->setValue(View()->verticalScrollBar()->maximum());
             View()->horizontalScrollBar()->setValue(View()->horizontalScrollBar()->maximum());
         }},
        {"Backtab wrapping to the last cell", [&] { Press(Qt::Key_Backtab); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Back to the start for each case: the previous one left both bars at the far end. The
        // click makes (1, 1) current, the cell from which Backtab wraps to the last.
        View()->verticalScrollBar()->setValue(0);
        View()->horizontalScrollBar()->setValue(0);
        Click(1, 1);
        ASSERT_TRUE(InView(1, 1));
        c.scroll();
        ASSERT_TRUE(InView(Last, Last));
        // Stricter than a negated InView: not even a part of the cell may show.
        EXPECT_FALSE(CellRect(1, 1).intersects(View()->viewport()->geometry()));

        EXPECT_EQ(CellRect(0, 0), corner);
        // A column header keeps its top but follows its column across; a row header keeps its left
        // edge but follows its row down.
        EXPECT_EQ(CellRect(Last, 0).top(), headerTop);
        EXPECT_EQ(CellRect(Last, 0).left(), CellRect(Last, Last).left());
        EXPECT_EQ(CellRect(Last, 0).width(), CellRect(Last, Last).width());
        EXPECT_EQ(CellRect(0, Last).left(), headerLeft);
        EXPECT_EQ(CellRect(0, Last).top(), CellRect(Last, Last).top());
        EXPECT_EQ(CellRect(0, Last).height(), CellRect(Last, Last).height());
        for (const Cell& fixed : {Cell{0, 0}, Cell{Last, 0}, Cell{0, Last}})
            EXPECT_EQ(ColourAt(fixed.first, fixed.second), palette.color(QPalette::Button));
    }
    // The headers show the texts of the cells they stand for.
    const QImage column = Drawn(Last, 0);
    // The grid is still scrolled to the end by the last case, so both headers are in view.
    // Clearing their texts must change the pictures.
    const QImage row = Drawn(0, Last);
    grid_.SetCells(Last, 0, "");
    grid_.SetCells(0, Last, "");
    EXPECT_NE(Drawn(Last, 0), column);
    EXPECT_NE(Drawn(0, Last), row);
}

TEST_F(ScrollTest, FormerHeadersScrollLikeOtherCells) {
    // Shrinking to a single cell leaves no fixed row or column, and growing again does not bring
    // them back, so cell (0, 0) now scrolls.
    grid_.SetRowCount(1);
    grid_.SetColCount(1);
    grid_.SetRowCount(Last + 1);
    grid_.SetColCount(Last + 1);
    ASSERT_TRUE(InView(0, 0));
    View()->verticalScrollBar()->setValue(View()->verticalScrollBar()->maximum());
    View()->horizontalScrollBar()->setValue(View()->horizontalScrollBar()->maximum());
    EXPECT_TRUE(InView(Last, Last));
    EXPECT_FALSE(CellRect(0, 0).intersects(View()->viewport()->geometry()));
    // The whole view is checked too, since a header would be drawn outside the viewport.
    EXPECT_FALSE(CellRect(0, 0).intersects(View()->rect()));
}

// Three grids as the window has them: A with a fixed column, B and x with one column.
class LinkedRowsTest : public testing::Test {
  protected:
    void SetUp() override {
        window_.setGeometry(50, 50, 830, 480);
        a_.SetBounds(8, 96, 401, 265);
        b_.SetBounds(432, 96, 89, 265);
        x_.SetBounds(648, 96, 121, 265);
        for (TStringGrid* grid : {&b_, &x_}) {
            grid->SetFixedCols(0);
            grid->SetColCount(1);
        }
        b_.SetColWidth(0, 84);
        x_.SetColWidth(0, 116);
        x_.SetEditable(false);
        // Equal row counts, set before linking, let a row number mean the same in all three grids.
        for (TStringGrid* grid : {&a_, &b_, &x_}) grid->SetRowCount(51);
        a_.SetColCount(51);
        ScrollRowsTogether({&a_, &b_, &x_});
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    static GridView* View(TStringGrid& grid) { return static_cast<GridView*>(grid.Handle()); }
    // The row at the viewport's top edge, counted with row 0 as the header.
    static int Top(TStringGrid& grid) { return View(grid)->rowAt(0); }
    // Row 50 is the last of 51. The result is in window coordinates, because the grids' viewports
    // differ in height and cannot be compared directly.
    static int LastRowBottom(TStringGrid& grid) {
        const QRect last =
            View(grid)->visualRect(View(grid)->model()->index(50, grid.ColCount() - 1));
        return View(grid)->viewport()->mapTo(grid.Handle()->window(), last.bottomLeft()).y();
    }

    // Declared before the grids that are given its address, so it is constructed first and
    // destroyed last.
    QWidget window_;
    TStringGrid a_{&window_};
    TStringGrid b_{&window_};
    TStringGrid x_{&window_};
};

TEST_F(LinkedRowsTest, WhateverScrollsOneGridShowsTheSameRowsInTheOthers) {
    struct Case {
        const char* how;
        std::function<void()> scroll;
    };
    const Case cases[] = {
        {"wheel over A",
         [&] {
             QWidget* cells = View(a_)->viewport();
             const QPoint at = cells->rect().center();
             // An angle delta of -120 is one standard wheel notch downwards.
             QWheelEvent wheel(at, cells->mapToGlobal(at), {}, {0, -120}, Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(cells, &wheel);
         }},
        {"scroll bar of B", [&] { View(b_)->verticalScrollBar()->setValue(20); }},
        {"keys in x",
         [&] {
             x_.SetFocus();
             for (int i = 0; i < 30; ++i) QTest::keyClick(View(x_), Qt::Key_Down);
         }},
        {"Backtab wrapping in A to the last equation",
         [&] {
             a_.SetFocus();
             QTest::keyClick(View(a_), Qt::Key_Backtab);
         }},
    };
    // Carried from case to case without a reset, so every case must move the rows on from where
    // the previous one stopped.
    int before = Top(a_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.scroll();
        EXPECT_NE(Top(a_), before);
        before = Top(a_);
        EXPECT_EQ(Top(b_), Top(a_));
        EXPECT_EQ(Top(x_), Top(a_));
    }
    // The last equation ends on the bottom edge of A's cells, above A's horizontal scroll bar,
    // and at the same height in B and x, whose cells reach lower.
    EXPECT_EQ(View(a_)->rowAt(View(a_)->viewport()->height() - 1), 50);
    // Here -1 means blank space below the last row: these viewports are taller, yet must stop at
    // A's position instead of filling their own height.
    for (TStringGrid* grid : {&b_, &x_}) {
        EXPECT_EQ(View(*grid)->rowAt(View(*grid)->viewport()->height() - 1), -1);
        EXPECT_EQ(LastRowBottom(*grid), LastRowBottom(a_));
    }

    // Across is each grid's own.
    const int bAcross = View(b_)->horizontalScrollBar()->value();
    View(a_)->horizontalScrollBar()->setValue(View(a_)->horizontalScrollBar()->maximum());
    EXPECT_EQ(View(b_)->horizontalScrollBar()->value(), bAcross);
    EXPECT_EQ(Top(b_), Top(a_));
}

}  // namespace
