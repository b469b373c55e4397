// A cell's text in view: cut only with a mark, whole in its tooltip (pointed at or reached by the
// keyboard), and columns the user widens with the mouse or the keyboard.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <string>

#include "tests/support/CellLook.hpp"
#include "tests/ui/GridFixture.hpp"

namespace {

TEST_F(GridTest, ATextWiderThanItsCellEndsInAnEllipsisAndItsTooltipHoldsItWhole) {
    grid_.SetColCount(7);
    grid_.SetColWidth(1, 40);  // the last column stands out of view but for about 40 pixels
    const struct {
        const char* name;
        Cell cell;
        std::string text;
        bool cut;
    } cases[] = {
        {"fits", {2, 1}, "-0,0204", false},
        {"too wide", {2, 2}, "-0,0204081", true},
        {"far too wide", {2, 3}, "-1,23456789E10" + std::string(300, '7'), true},
        {"fits the cell, not the view", {6, 1}, "12345", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid_.SetCells(c.cell.first, c.cell.second, c.text);
        const std::optional<int> shown = ElidedAfter(grid_, c.cell.first, c.cell.second);
        EXPECT_EQ(shown.has_value(), c.cut);
        if (shown) {
            EXPECT_GT(*shown, 0);
        }
        EXPECT_EQ(CellTooltip(grid_, c.cell.first, c.cell.second).toStdString(),
                  c.cut ? c.text : "");
    }
}

TEST_F(GridTest, AHugeTextsTooltipShowsItsBeginningAndItsEnd) {
    const std::string text = "1" + std::string(1'000'000, '0') + "5";
    grid_.SetCells(1, 1, text);
    const std::string tip = CellTooltip(grid_, 1, 1).toStdString();
    EXPECT_EQ(tip.substr(0, 5), "10000");
    EXPECT_EQ(tip.substr(tip.size() - 3), "005");
    EXPECT_NE(tip.find("\u2026"), std::string::npos);
    EXPECT_LT(tip.size(), 10'000u);
    EXPECT_EQ(grid_.Cells(1, 1), text);
}

TEST_F(GridTest, DraggingAHeaderBorderWidensTheColumnAndADoubleClickFitsItsWidestText) {
    grid_.SetCells(2, 1, "-0,0204081");
    grid_.SetCells(2, 3, "-1,23456789E10");
    auto* header = View()->horizontalHeader();
    const auto border = [&] {
        return QPoint(header->sectionViewportPosition(2) + header->sectionSize(2) - 1,
                      header->height() / 2);
    };
    ASSERT_EQ(header->sectionSize(2), 64);
    const QPoint from = border();
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(header->viewport(), from + QPoint(40, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, from + QPoint(40, 0));
    EXPECT_EQ(header->sectionSize(2), 104);
    EXPECT_EQ(CellRect(2, 1).width(), 104);
    EXPECT_EQ(CellRect(2, 0).width(), 104);  // the fixed cell above goes along
    EXPECT_EQ(header->sectionSize(3), 64);

    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, border());
    for (const int row : {1, 3}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(ElidedAfter(grid_, 2, row).has_value());
        EXPECT_EQ(CellTooltip(grid_, 2, row), QString());
    }
    // No wider than the widest text needs: one more digit no longer fits.
    grid_.SetCells(2, 3, "-1,23456789E107");
    EXPECT_TRUE(ElidedAfter(grid_, 2, 3).has_value());
}

// The tooltip up, as plain text without its line breaks; empty when none shows.
QString ShownTip() {
    if (!QToolTip::isVisible()) return {};
    QTextDocument document;
    document.setHtml(QToolTip::text());
    return document.toPlainText().remove(QLatin1Char('\n')).remove(QChar(0x2029));
}

// The keyboard has no pointer to rest on a cell: the cell it reaches shows its cut text whole in
// the tooltip, under the cell, and a cell showing its whole text shows none. Reached by the
// arrows, by Tab from the control before, and in edit mode too.
TEST_F(GridTest, ACutCellReachedByTheKeyboardShowsItsWholeTextInItsTooltip) {
    const std::string cut = "-1,23456789E10";
    grid_.SetCells(1, 1, "12");
    grid_.SetCells(2, 1, cut);
    grid_.SetCells(2, 2, "3");
    grid_.SetCurrentCell(1, 1);
    ASSERT_EQ(ShownTip(), "");
    const auto shows = [](const std::string& text) {
        return QTest::qWaitFor([&] { return ShownTip().toStdString() == text; });
    };

    Press(Qt::Key_Right);
    EXPECT_TRUE(shows(cut));
    const QRect cell(View()->mapToGlobal(CellRect(2, 1).topLeft()), CellRect(2, 1).size());
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible()) {
            EXPECT_FALSE(top->geometry().intersects(cell));
        }

    Press(Qt::Key_Down);
    EXPECT_TRUE(shows(""));

    Press(Qt::Key_Up);
    EXPECT_TRUE(shows(cut));
    next_->setFocus();
    EXPECT_TRUE(shows(""));
    QTest::keyClick(next_, Qt::Key_Backtab);
    ASSERT_TRUE(FocusIn(grid_));
    EXPECT_TRUE(shows(cut));

    // In edit mode the editor opens on every cell the keyboard reaches.
    Press(Qt::Key_Down);
    Press(Qt::Key_Enter);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(shows(""));
    Press(Qt::Key_Up);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(shows(cut));
}

// Ctrl+Plus and Ctrl+Minus size the current column by a quarter of a column, from the grid and
// from its editor, and the key press handler never sees them; a width so given is the user's, as
// a dragged border's is: the room shared out no longer changes it.
TEST_F(GridTest, CtrlPlusWidensTheCurrentColumnAndCtrlMinusNarrowsIt) {
    grid_.SetCells(2, 1, "-1,23456789E10");
    grid_.SetCurrentCell(2, 1);
    auto* header = View()->horizontalHeader();
    ASSERT_EQ(header->sectionSize(2), 64);
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int width;
    } steps[] = {
        {"Ctrl+Plus", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 80},
        {"Ctrl+= (Plus without Shift)", Qt::Key_Equal, Qt::ControlModifier, 96},
        {"Ctrl and the keypad's Plus", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 112},
        {"Ctrl+Minus", Qt::Key_Minus, Qt::ControlModifier, 96},
    };
    for (const bool inEditor : {false, true}) {
        if (inEditor) Press(Qt::Key_F2);
        ASSERT_EQ(Editor() != nullptr, inEditor);
        header->resizeSection(2, 64);
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(step.name) + (inEditor ? " in the editor" : ""));
            Press(step.key, step.mods);
            EXPECT_EQ(header->sectionSize(2), step.width);
        }
        EXPECT_EQ(header->sectionSize(1), 64);
        EXPECT_EQ(grid_.Cells(2, 1), "-1,23456789E10");
        EXPECT_TRUE(seen_.empty());
    }
    EXPECT_EQ(grid_.ColumnNeed(2), 0);
    grid_.GrowColumns(100);
    EXPECT_EQ(header->sectionSize(2), 96);
    // Never narrower than one step.
    for (int i = 0; i < 10; ++i) Press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(header->sectionSize(2), 16);
}

}  // namespace
