/*
 * Drives the window's order field and checks what a new order does to the three grids, the focus
 * and the values already entered. Most checks go through ExpectGridsOfOrder, which compares sizes,
 * fixed cells and header texts with what the given order must leave. Beyond plain resizing, the
 * tests cover orders at or below zero, a shrink followed by growth, refused input, a solve at the
 * new order and scrolling at order 50. Steps within a test depend on each other, since typed keys
 * go wherever the previous step left the focus.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ParamName.hpp"
#include "tests/window/WindowFixture.hpp"

namespace {

class OrderChange : public Window {
  public:
    // The three grids as the order n leaves them, headers and corners included.
    void ExpectGridsOfOrder(int n, int fixed) const {
        // One header row comes on top of the n equations, and the header stays when there are
        // none: order 3 gives 4 rows, order 0 gives 1.
        const int count = std::max(n + 1, 1);
        EXPECT_EQ(form->StringGrid1.RowCount(), count);
        EXPECT_EQ(form->StringGrid1.ColCount(), count);
        EXPECT_EQ(form->StringGrid2.RowCount(), count);
        EXPECT_EQ(form->StringGrid2.ColCount(), 1);
        EXPECT_EQ(form->StringGrid3.RowCount(), count);
        EXPECT_EQ(form->StringGrid3.ColCount(), 1);
        EXPECT_EQ(form->StringGrid1.FixedRows(), fixed);
        EXPECT_EQ(form->StringGrid1.FixedCols(), fixed);
        // The corner texts are checked outside the loop because they must be there at order 0 too,
        // when the loop does not run.
        EXPECT_EQ(Shown(form->StringGrid1, 0, 0), "      A");
        EXPECT_EQ(Shown(form->StringGrid2, 0, 0), "      B");
        EXPECT_EQ(Shown(form->StringGrid3, 0, 0), "         x");
        for (int c = 1; c <= n; ++c) {
            EXPECT_EQ(Shown(form->StringGrid1, c, 0), " i=" + std::to_string(c)) << c;
            EXPECT_EQ(Shown(form->StringGrid1, 0, c), " j=" + std::to_string(c)) << c;
        }
    }
};

TEST_F(OrderChange, ResizesTheGridsLabelsTheHeadersAndGoesToTheCoefficients) {
    // The sequence grows, shrinks to the least order and then jumps to the largest, so each size
    // is reached from a different one.
    for (const int n : {3, 7, 1, MaxOrder}) {
        SCOPED_TRACE(n);
        ChangeOrder(std::to_string(n));
        EXPECT_EQ(Order, n);
        ExpectGridsOfOrder(n, 1);
        EXPECT_EQ(form->Edit1.Text(), std::to_string(n));
        EXPECT_TRUE(form->StringGrid1.Focused());
        EXPECT_FALSE(form->StringGrid1.EditorMode());
    }
}

struct OrderNotAboveZero {
    const char* name;
    int order;
};

class OrderZeroOrBelow : public OrderChange,
                         public testing::WithParamInterface<OrderNotAboveZero> {};

// An order of zero or below leaves one row and no fixed cells. Growing to 3 afterwards writes the
// header texts again but does not fix the cells, hence the 0 passed for an order that otherwise
// goes with 1.
TEST_P(OrderZeroOrBelow, LeavesTheCornersAndAfterItTheHeadersAreOrdinaryCells) {
    const int n = GetParam().order;
    form->Edit1.SetText(std::to_string(n));  // a minus sign cannot be typed there
    QTest::mouseClick(form->Button1.Handle(), Qt::LeftButton);
    EXPECT_EQ(Order, n);
    ExpectGridsOfOrder(0, 0);
    EXPECT_EQ(form->StringGrid2.FixedRows(), 0);
    EXPECT_EQ(form->StringGrid3.FixedRows(), 0);

    ChangeOrder("3");
    ExpectGridsOfOrder(3, 0);
    // The current cell stayed in the corner; Tab goes to the former header above column 1.
    ASSERT_EQ(form->StringGrid1.Col(), 0);
    ASSERT_EQ(form->StringGrid1.Row(), 0);
    // From the corner (0, 0) Tab moves to (1, 0), so the typed 9 replaces the text " i=1" there.
    Press(Qt::Key_Tab);
    Type("9");
    EXPECT_EQ(form->StringGrid1.Cells(1, 0), "9");
}

INSTANTIATE_TEST_SUITE_P(OrderChange, OrderZeroOrBelow,
                         testing::Values(OrderNotAboveZero{"Zero", 0},
                                         OrderNotAboveZero{"Negative", -3}),
                         CaseName<OrderNotAboveZero>);

TEST_F(OrderChange, ValuesOfDroppedRowsAndColumnsComeBackWhenTheGridGrows) {
    // Row and column are both readable in the value, so a cell that came back in the wrong place
    // shows: column 3 of row 2 holds "23", and B, taken as column 0, holds "20" in that row.
    const auto value = [](int col, int row) { return std::to_string(10 * row + col); };
    ChangeOrder("5");
    for (int row = 1; row <= 5; ++row) {
        for (int col = 1; col <= 5; ++col) {
            Type(value(col, row));
            if (col < 5 || row < 5) Press(Qt::Key_Tab);  // the last cell stays in its editor
        }
        form->StringGrid2.SetCells(0, row, value(0, row));
    }
    // The "55" of the last cell is still in its open editor when the order shrinks; the final loop
    // expects it back, so ending the editing must store it.
    ASSERT_TRUE(form->StringGrid1.EditorMode());

    ChangeOrder("2");
    ExpectGridsOfOrder(2, 1);
    EXPECT_EQ(Shown(form->StringGrid1, 2, 2), "22");
    EXPECT_EQ(Shown(form->StringGrid2, 0, 2), value(0, 2));
    // The shrink pulled the current cell into the grid and ended the editing.
    EXPECT_EQ(form->StringGrid1.Col(), 2);
    EXPECT_EQ(form->StringGrid1.Row(), 2);
    EXPECT_FALSE(form->StringGrid1.EditorMode());

    ChangeOrder("5");
    ExpectGridsOfOrder(5, 1);
    for (int row = 1; row <= 5; ++row) {
        for (int col = 1; col <= 5; ++col)
            EXPECT_EQ(Shown(form->StringGrid1, col, row), value(col, row));
        EXPECT_EQ(Shown(form->StringGrid2, 0, row), value(0, row));
    }
}

TEST_F(OrderChange, ARefusedOrderChangesNothing) {
    // The cases are an empty field, one above the largest 32-bit integer, a number far beyond it,
    // and one above the largest order. Non-integers come back as errors, the others as messages.
    const struct {
        const char* typed;
        std::vector<std::string> messages;
        std::vector<std::string> errors;
    } cases[] = {
        {"", {M1}, {}},
        {"2147483648", {}, {NotAnInteger("2147483648")}},
        {"99999999999", {}, {NotAnInteger("99999999999")}},
        {"51", {OrderTooLarge}, {}},
    };
    ChangeOrder("3");
    // Order 3 ends at index 3, so this value lies outside the grid. It must stay unseen below: a
    // refused order that had resized the grid first would bring it into view.
    form->StringGrid1.SetCells(4, 4, "44");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ChangeOrder(c.typed);
        EXPECT_EQ(dialogs.TakeMessages(), c.messages);
        EXPECT_EQ(dialogs.TakeErrors(), c.errors);
        EXPECT_EQ(Order, 3);
        ExpectGridsOfOrder(3, 1);
        EXPECT_EQ(Shown(form->StringGrid1, 4, 4), "");
        EXPECT_EQ(form->Edit1.Text(), c.typed);
        // An accepted order moves the focus to the coefficients; a refused one must not.
        EXPECT_FALSE(form->StringGrid1.Focused());
    }
}

TEST_F(OrderChange, EnterOnTheStartFocusWithTheFieldEmptyShowsTheEmptyFieldMessage) {
    ASSERT_TRUE(form->Button1.Focused());
    Press(Qt::Key_Return);
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{M1});
    EXPECT_EQ(Order, 5);
}

TEST_F(OrderChange, TheNextSolveUsesTheNewOrder) {
    ChangeOrder("1");
    Type("4");
    Press(Qt::Key_Return);  // on to the right-hand sides
    Type("8");
    form->Edit2.SetFocus();
    Type("0,001");
    Solve();
    EXPECT_EQ(form->StringGrid3.Cells(0, 1), "2,00000");
    // The one equation is 4x = 8: the first sweep gives 8 / 4 = 2 and the second changes nothing,
    // which is within 0,001, so two sweeps are counted.
    EXPECT_EQ(form->Label5.Caption(), Count(2));
    EXPECT_EQ(form->StringGrid3.Cells(0, 2), "");
}

// A grid row is one equation: wherever A is scrolled, B and x show the same equations.
TEST_F(OrderChange, AtOrder50TheThreeGridsShowTheSameEquations) {
    ChangeOrder("50");
    ASSERT_TRUE(form->StringGrid1.Focused());
    // The grid row at the upper edge of the scrolling part; unscrolled it is 1, the first
    // equation, not the header row 0.
    auto top = [](const TStringGrid& grid) {
        return static_cast<const QTableView*>(grid.Handle())->rowAt(0);
    };
    ASSERT_EQ(top(form->StringGrid1), 1);
    Press(Qt::Key_Backtab);  // to the last cell of the last equation
    EXPECT_EQ(form->StringGrid1.Row(), 50);
    EXPECT_GT(top(form->StringGrid1), 30);
    EXPECT_EQ(top(form->StringGrid2), top(form->StringGrid1));
    EXPECT_EQ(top(form->StringGrid3), top(form->StringGrid1));

    // The grids are still scrolled far down here, so shrinking must also bring all three back to
    // the first equation.
    ChangeOrder("5");
    EXPECT_EQ(top(form->StringGrid1), 1);
    EXPECT_EQ(top(form->StringGrid2), 1);
    EXPECT_EQ(top(form->StringGrid3), 1);
}

}  // namespace
