// A cell's text in view: cut only with a mark, whole in its tooltip, and columns the user widens.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>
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

}  // namespace
