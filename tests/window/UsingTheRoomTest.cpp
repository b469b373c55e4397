// The window's width past its designed size, shared out to what the grids show.
#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>

#include "tests/support/CellLook.hpp"
#include "tests/window/FieldTextWidth.hpp"
#include "tests/window/WindowFixture.hpp"

namespace {

class UsingTheRoom : public Window {
  protected:
    static int ColumnWidth(const TStringGrid& grid, int col) {
        return static_cast<const QTableView*>(grid.Handle())->columnWidth(col);
    }
    static QRect Bounds(const TControl& control) { return control.Handle()->geometry(); }
    static QRect OnScreen(const TControl& control) {
        const QWidget* widget = control.Handle();
        return {widget->mapToGlobal(QPoint()), widget->size()};
    }
    // The state changes at once, the size when the screen has answered.
    [[nodiscard]] bool Maximise() const {
        form->Handle()->showMaximized();
        return QTest::qWaitFor([&] { return form->Handle()->width() > 830; });
    }
    // The values of the halving system, with a right-hand side too long for B's column.
    void EnterLongValues() const {
        UseOrder(3);
        EnterSystem({{"4", "1", "1"}, {"1", "4", "1"}, {"1", "1", "4"}},
                    {"1000000000000", "6", "-8117056"});
        TypePrecision("0,001");
        Solve();
    }
};

// At the designed size nothing moves while every value shows whole. A value too long for its
// column takes the empty gaps beside B and x, the widest first, while A keeps its width: every
// value of B and x then shows whole, and the caption "Решение" stays over x, the instruction
// beside it on two lines.
TEST_F(UsingTheRoom, AtTheDesignedSizeTheGapsGiveWayToLongValues) {
    UseOrder(3);
    EnterSystem({{"4", "1", "1"}, {"1", "4", "1"}, {"1", "1", "4"}}, {"6", "6", "6"});
    TypePrecision("0,001");
    Solve();
    ASSERT_EQ(form->Handle()->size(), QSize(830, 480));
    EXPECT_EQ(Bounds(form->StringGrid1), QRect(8, 96, 401, 265));
    EXPECT_EQ(Bounds(form->StringGrid2), QRect(432, 96, 89, 265));
    EXPECT_EQ(Bounds(form->StringGrid3), QRect(648, 96, 121, 265));
    EXPECT_EQ(Bounds(form->Label4).left(), 664);
    const QRect line = Bounds(form->Label3);

    EnterLongValues();
    EXPECT_EQ(form->Handle()->size(), QSize(830, 480));
    EXPECT_EQ(Bounds(form->StringGrid1), QRect(8, 96, 401, 265));
    for (const TStringGrid* grid : {&form->StringGrid2, &form->StringGrid3})
        for (int row = 1; row <= 3; ++row) {
            SCOPED_TRACE(grid->Handle()->accessibleName().toStdString() + std::to_string(row));
            EXPECT_EQ(CellTooltip(*grid, 0, row), QString());
        }
    const QRect b = Bounds(form->StringGrid2);
    const QRect x = Bounds(form->StringGrid3);
    EXPECT_GT(b.width(), 89);
    EXPECT_GT(x.width(), 121);
    // The A–B gap, the narrowest, is left as it was.
    EXPECT_EQ(b.left(), 432);
    EXPECT_GE(x.left() - b.right() - 1, 8);
    EXPECT_GE(830 - x.right() - 1, 8);
    EXPECT_EQ(Bounds(form->Label4).left(), x.left() + 16);
    // Two lines beside the caption, where the caption has come closer than its end.
    EXPECT_LE(Bounds(form->Label3).right() + 8, Bounds(form->Label4).left());
    EXPECT_EQ(Bounds(form->Label3) == line, line.right() + 8 <= Bounds(form->Label4).left());
}

// From the keyboard, as by dragging its border: Ctrl+Plus on a value of x widens its column and
// x's grid takes the room to show it; Ctrl+Minus narrows it again. In A the key filter, which
// refuses every character but digits and the minus sign, never hears of them, at the grid or in
// the cell's editor: no message, the text as it was.
TEST_F(UsingTheRoom, CtrlPlusWidensTheCurrentColumnPastTheWindowsKeyFilters) {
    EnterLongValues();
    form->StringGrid3.SetFocus();
    form->StringGrid3.SetCurrentCell(0, 1);
    const int before = ColumnWidth(form->StringGrid3, 0);
    Press(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    Press(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ColumnWidth(form->StringGrid3, 0), before + 32);
    EXPECT_GE(CellsOf(form->StringGrid3)->viewport()->width(), before + 32);
    EXPECT_EQ(Bounds(form->StringGrid1).width(), 401);  // the gaps gave way
    Press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(ColumnWidth(form->StringGrid3, 0), before + 16);

    form->StringGrid1.SetFocus();
    form->StringGrid1.SetCurrentCell(2, 1);
    for (const bool inEditor : {false, true}) {
        SCOPED_TRACE(inEditor ? "in the editor" : "at the grid");
        if (inEditor) Press(Qt::Key_F2);
        ASSERT_EQ(form->StringGrid1.EditorMode(), inEditor);
        const int width = ColumnWidth(form->StringGrid1, 2);
        Press(Qt::Key_Equal, Qt::ControlModifier);
        Press(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        EXPECT_EQ(ColumnWidth(form->StringGrid1, 2), width + 32);
        Press(Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_EQ(ColumnWidth(form->StringGrid1, 2), width + 16);
        EXPECT_TRUE(dialogs.TakeMessages().empty());
        EXPECT_EQ(form->StringGrid1.Cells(2, 1), "1");
    }
}

// Wider, B and x first take what their longest values need; A keeps the rest, its columns each
// up to their own longest value. A column the user sized keeps its width.
TEST_F(UsingTheRoom, BAndXWidenToTheirLongestValuesThenAsColumnsShareTheRest) {
    EnterLongValues();
    form->Handle()->resize(1280, 900);
    const int b = ColumnWidth(form->StringGrid2, 0);
    EXPECT_GT(b, 84);
    EXPECT_EQ(b, 84 + form->StringGrid2.ColumnNeed(0));  // the longest value whole
    EXPECT_EQ(Bounds(form->StringGrid2).width(), 89 + b - 84);
    EXPECT_EQ(Bounds(form->StringGrid3).right(), 648 + 121 - 1 + 1280 - 830);
    EXPECT_EQ(Bounds(form->StringGrid1).width(),
              401 + 1280 - 830 - (b - 84) - (ColumnWidth(form->StringGrid3, 0) - 116));
    EXPECT_EQ(Bounds(form->StringGrid2).right() + 1 + 648 - 432 - 89,
              Bounds(form->StringGrid3).left());
    EXPECT_EQ(ColumnWidth(form->StringGrid1, 1), 64);  // short values need no more

    // Typed values are taken up with the next change of width.
    form->StringGrid1.SetCells(2, 1, "123456789012345678901234567890");
    form->Handle()->resize(1281, 900);
    EXPECT_GT(ColumnWidth(form->StringGrid1, 2), 64);
    EXPECT_EQ(ColumnWidth(form->StringGrid1, 2), 64 + form->StringGrid1.ColumnNeed(2));

    // The user's width stays, and B's grid gives back what its column no longer takes.
    // Dragged narrower at its border, as the user does.
    auto* header = static_cast<QTableView*>(form->StringGrid2.Handle())->horizontalHeader();
    const QPoint border(header->sectionSize(0) - 1, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, border);
    QTest::mouseMove(header->viewport(), QPoint(70 - 1, border.y()));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(70 - 1, border.y()));
    form->Handle()->resize(1300, 900);
    EXPECT_EQ(ColumnWidth(form->StringGrid2, 0), 70);
    EXPECT_EQ(Bounds(form->StringGrid2).width(), 89);

    // Back at the designed size, A is back in place, and x's long values take the gaps beside it.
    form->Handle()->resize(830, 480);
    EXPECT_EQ(Bounds(form->StringGrid1), QRect(8, 96, 401, 265));
    EXPECT_EQ(CellTooltip(form->StringGrid3, 0, 1), QString());
    EXPECT_EQ(ColumnWidth(form->StringGrid1, 2), 64);
}

// Over a maximised window the plot has to cover something: never the solution it is about, nor
// the right-hand sides, where the screen has another place, the plot's frame inside the screen's
// room; at a small order and a large one.
TEST_F(UsingTheRoom, TheConvergenceWindowLeavesTheSolutionAndBOfAMaximisedWindowInView) {
    ASSERT_TRUE(Maximise());
    for (const int order : {3, 50}) {
        SCOPED_TRACE(order);
        if (order == 3) {
            EnterLongValues();
        } else {
            UseOrder(50);
            for (int i = 1; i <= 50; ++i) {
                for (int j = 1; j <= 50; ++j) form->StringGrid1.SetCells(j, i, i == j ? "2" : "0");
                form->StringGrid2.SetCells(0, i, std::to_string(i));
            }
            Solve();
        }
        ASSERT_TRUE(dialogs.TakeMessages().empty());
        QWidget* plot = ShowPlot();
        ASSERT_NE(plot, nullptr);
        QApplication::processEvents();
        EXPECT_FALSE(plot->frameGeometry().intersects(OnScreen(form->StringGrid3)));
        EXPECT_FALSE(plot->frameGeometry().intersects(OnScreen(form->StringGrid2)));
        EXPECT_TRUE(form->Handle()->screen()->availableGeometry().contains(plot->frameGeometry()));
    }
}

// Open beside the window at its designed size, the plot makes way for the solution when the
// window is maximised; once the user has moved it, it stays where they put it.
TEST_F(UsingTheRoom, TheConvergenceWindowMakesWayWhenTheWindowIsMaximised) {
    form->Handle()->move(0, 0);  // the plot beside it, where a maximised window has its solution
    EnterLongValues();
    QWidget* plot = ShowPlot();
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(Maximise());
    const QRect solution = OnScreen(form->StringGrid3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !plot->frameGeometry().intersects(solution); }));
    EXPECT_TRUE(form->Handle()->screen()->availableGeometry().contains(plot->frameGeometry()));

    form->Handle()->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Handle()->width() == 830; }));
    QApplication::processEvents();
    const QPoint moved = solution.topLeft();
    plot->move(moved);  // as the window manager does when the user drags it
    ASSERT_TRUE(Maximise());
    QApplication::processEvents();
    EXPECT_EQ(plot->pos(), moved);
}

}  // namespace

namespace {

// A large system: the grids scroll, B and x still take the room their values need.
TEST_F(UsingTheRoom, AtOrderFiftyBAndXStillWiden) {
    UseOrder(50);
    for (int i = 1; i <= 50; ++i) form->StringGrid2.SetCells(0, i, "-38365123" + std::to_string(i));
    form->Handle()->resize(1400, 900);
    EXPECT_GT(ColumnWidth(form->StringGrid2, 0), 84);
    EXPECT_EQ(ColumnWidth(form->StringGrid2, 0), 84 + form->StringGrid2.ColumnNeed(0));
}

// There each grid has a vertical scroll bar, which takes its width from the column: cut beside
// it at the designed size, a value is whole once the window is maximised, whether it is longer
// than the designed column or only longer than the part of it the bar leaves.
TEST_F(UsingTheRoom, AtOrderFiftyTheScrollBarsCutNoValueOfAMaximisedWindow) {
    UseOrder(50);
    // The longest value the designed column holds whole: digits, then the narrower commas.
    const auto longestFitting = [](TStringGrid& grid) {
        std::string text = "-";
        for (const char* more : {"1", ","})
            for (grid.SetCells(0, 1, text + more); grid.ColumnNeed(0) == 0;
                 grid.SetCells(0, 1, text + more))
                text += more;
        grid.SetCells(0, 1, "");
        return text;
    };
    const struct {
        const char* name;
        TStringGrid& grid;
        std::string text;
    } cases[] = {
        {"B, longer than its column", form->StringGrid2, "-383651231234"},
        {"B, as long as its column", form->StringGrid2, longestFitting(form->StringGrid2)},
        {"x, longer than its column", form->StringGrid3, "-1,23456789E10"},
        {"x, as long as its column", form->StringGrid3, longestFitting(form->StringGrid3)},
    };
    // The tooltip of the value, once the one of the value before has gone.
    const auto tip = [](const TStringGrid& grid) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        return CellTooltip(grid, 0, 1).toStdString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->Handle()->showNormal();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->Handle()->width() == 830; }));
        c.grid.SetCells(0, 1, c.text);
        ASSERT_EQ(tip(c.grid), c.text);  // cut at the designed size

        ASSERT_TRUE(Maximise());
        QApplication::processEvents();
        ASSERT_TRUE(CellsOf(c.grid)->verticalScrollBar()->isVisible());
        EXPECT_EQ(tip(c.grid), "");
        EXPECT_FALSE(CellsOf(c.grid)->horizontalScrollBar()->isVisible());
        c.grid.SetCells(0, 1, "");
    }
}

// At the smallest size the top row packs up to the window's edge, yet neither field is narrower
// than its text, however it came there: "0,001" shows whole, not scrolled to its end.
TEST_F(UsingTheRoom, AtTheSmallestSizeTheFieldsShowTheirTextWhole) {
    for (const char* precision : {"0,001", "0,000001"}) {
        SCOPED_TRACE(precision);
        UseOrder(50);
        form->Handle()->resize(1, 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->Handle()->width() == 600; }));
        // Typed once the window is narrow: the field widens as the text grows.
        form->Edit2.SetText("");
        TypePrecision(precision);
        for (const TControl* control : {&form->Edit1, &form->Edit2}) {
            const auto& field = *static_cast<const QLineEdit*>(control->Handle());
            EXPECT_GE(TextRoom(field), TextWidth(field))
                << field.accessibleName().toStdString() << " " << field.width();
            EXPECT_LE(field.geometry().right(), form->Handle()->width() - 1);
        }
        EXPECT_EQ(form->Edit2.Text(), precision);
    }
}

}  // namespace
