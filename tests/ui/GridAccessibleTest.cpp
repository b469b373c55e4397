// A grid as a screen reader meets it: a table of the data cells whose headers are the fixed
// cells, and a notice of every move to another cell.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/AccessibleEvents.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/ui/GridFixture.hpp"
#include "ui/grid/GridDelegate.hpp"

namespace {

// An order-3 system as the window lays it out: A with " j=" beside and " i=" above, B with its
// letter above and no fixed column.
class GridAccessibleTest : public GridTest {
  protected:
    void SetUp() override {
        GridTest::SetUp();
        grid_.SetColCount(4);
        grid_.SetRowCount(4);
        grid_.SetCells(0, 0, "      A");
        for (int c = 1; c <= 3; ++c) {
            grid_.SetCells(c, 0, " i=" + std::to_string(c));
            grid_.SetCells(0, c, " j=" + std::to_string(c));
        }
        for (int col = 1; col <= 3; ++col)
            for (int row = 1; row <= 3; ++row)
                grid_.SetCells(col, row, std::to_string(10 * row + col));
    }

    QAccessibleTableInterface* Table() {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(View());
        EXPECT_EQ(table->role(), QAccessible::Table);
        return table->tableInterface();
    }

    static QString Header(const QList<QAccessibleInterface*>& headers) {
        return headers.size() == 1 ? headers[0]->text(QAccessible::Name) : QStringLiteral("?");
    }
};

TEST_F(GridAccessibleTest, CountsOnlyDataCellsAndNamesThemByTheirHeaders) {
    QAccessibleTableInterface* table = Table();
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->rowDescription(0), "j=1");
    EXPECT_EQ(table->columnDescription(2), "i=3");

    QAccessibleInterface* cell = table->cellAt(1, 2);  // A(2, 3)
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), "23");
    EXPECT_EQ(cell->text(QAccessible::Description), "j=2, i=3");
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    EXPECT_EQ(place->rowIndex(), 1);
    EXPECT_EQ(place->columnIndex(), 2);
    EXPECT_EQ(Header(place->rowHeaderCells()), "j=2");
    EXPECT_EQ(Header(place->columnHeaderCells()), "i=3");
    EXPECT_EQ(place->rowHeaderCells()[0]->role(), QAccessible::RowHeader);
    EXPECT_EQ(place->columnHeaderCells()[0]->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(cell, table->cellAt(1, 2)) << "a cell keeps its identity";

    // A screen reader finds a cell's place from its index among the table's children.
    QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(View());
    EXPECT_EQ(whole->childCount(), 9);
    EXPECT_EQ(whole->child(whole->indexOfChild(cell)), cell);
    EXPECT_EQ(cell->parent(), whole);
    EXPECT_EQ(table->cellAt(3, 0), nullptr);
    EXPECT_EQ(whole->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
}

TEST_F(GridAccessibleTest, AColumnWithoutFixedCellsNumbersItsRows) {
    grid_.SetFixedCols(0);
    grid_.SetColCount(1);
    grid_.SetCells(0, 0, "      B");
    grid_.SetCells(0, 1, "7");
    QAccessibleTableInterface* table = Table();
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->columnCount(), 1);
    EXPECT_EQ(table->columnDescription(0), "B");
    EXPECT_EQ(table->rowDescription(0), "1") << "B(1) is row 1 of 3";
    EXPECT_EQ(Header(table->cellAt(0, 0)->tableCellInterface()->rowHeaderCells()), "1");
    EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), "7");
    EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Description), "B 1");
}

TEST_F(GridAccessibleTest, CountsFollowTheOrder) {
    for (const int order : {1, 5, 2}) {
        grid_.SetColCount(order + 1);
        grid_.SetRowCount(order + 1);
        EXPECT_EQ(Table()->rowCount(), order);
        EXPECT_EQ(Table()->columnCount(), order);
    }
}

struct TMove {
    const char* name;
    std::vector<Qt::Key> keys;
    int col, row;  // in the table: the data cell's place
};

class CellMoveTest : public GridAccessibleTest, public testing::WithParamInterface<TMove> {};

// From A(1, 1), while browsing: each move tells of the new cell, by its place and content.
TEST_P(CellMoveTest, TellsOfTheNewCellWhileBrowsing) {
    AccessibleEvents events;
    for (const Qt::Key key : GetParam().keys) Press(key);
    const auto focus = events.Of(QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().role, QAccessible::Cell);
    EXPECT_EQ(focus.back().col, GetParam().col);
    EXPECT_EQ(focus.back().row, GetParam().row);
    EXPECT_EQ(focus.back().name.toStdString(),
              std::to_string(10 * (GetParam().row + 1) + GetParam().col + 1));
}

// While typing, the editor that opens on the new cell takes the keyboard, named after the cell's
// place, its text the cell's content, selected whole. Of what screen readers hear
// (TellsScreenReaders) a move is one focus, on the new editor, and nothing of any editor's text,
// caret or selection: the focus does not pass through the grid, and the new editor has its text
// and selection before it takes the focus.
class TypingMoveTest : public CellMoveTest {};

TEST_P(TypingMoveTest, TellsOfTheNewCellWhileTypingOnceAndWhole) {
    Type("5");
    ASSERT_NE(Editor(), nullptr);
    AccessibleEvents events;
    for (const Qt::Key key : GetParam().keys) Press(key);
    ASSERT_NE(Editor(), nullptr);
    const std::string place =
        "j=" + std::to_string(GetParam().row + 1) + ", i=" + std::to_string(GetParam().col + 1);
    const QString value = QString::number(10 * (GetParam().row + 1) + GetParam().col + 1);
    std::vector<TAccessibleNotice> told;
    for (const TAccessibleNotice& notice : events.Seen()) {
        if (!notice.told) continue;
        if (notice.type == QAccessible::Focus || notice.type == QAccessible::TextCaretMoved ||
            notice.type == QAccessible::TextSelectionChanged ||
            notice.type == QAccessible::TextInserted || notice.type == QAccessible::TextRemoved ||
            notice.type == QAccessible::TextUpdated)
            told.push_back(notice);
    }
    // Each key is one move: one focus, and at most one piece of news of the new editor's
    // selection after it, never before.
    std::size_t focus = 0;
    for (std::size_t i = 0; i < told.size(); ++i) {
        if (told[i].type == QAccessible::Focus) {
            ++focus;
            EXPECT_EQ(told[i].role, QAccessible::EditableText);
            continue;
        }
        EXPECT_TRUE(i > 0 && told[i - 1].type == QAccessible::Focus)
            << "news of a text, caret or selection not right after a focus";
    }
    EXPECT_EQ(focus, GetParam().keys.size());
    const auto last = std::find_if(told.rbegin(), told.rend(), [](const TAccessibleNotice& n) {
        return n.type == QAccessible::Focus;
    });
    ASSERT_NE(last, told.rend());
    EXPECT_EQ(last->name.toStdString(), place);

    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(Editor())->textInterface();
    EXPECT_EQ(text->text(0, text->characterCount()), value);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 2));
    // One run of attributes over the whole text, from which a screen reader reads the value.
    text->attributes(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CellMoveTest,
    testing::Values(TMove{"Right", {Qt::Key_Right}, 1, 0}, TMove{"Down", {Qt::Key_Down}, 0, 1},
                    TMove{"Tab", {Qt::Key_Tab}, 1, 0},
                    TMove{"TabToTheNextRow", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}, 0, 1},
                    TMove{"Backtab", {Qt::Key_Backtab}, 2, 2}),
    CaseName<TMove>);

INSTANTIATE_TEST_SUITE_P(
    Keys, TypingMoveTest,
    testing::Values(TMove{"Right", {Qt::Key_Right}, 1, 0}, TMove{"Down", {Qt::Key_Down}, 0, 1},
                    TMove{"RightAndDown", {Qt::Key_Right, Qt::Key_Down}, 1, 1},
                    TMove{"Tab", {Qt::Key_Tab}, 1, 0},
                    TMove{"TabToTheNextRow", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}, 0, 1},
                    TMove{"Backtab", {Qt::Key_Backtab}, 2, 2}),
    CaseName<TMove>);

TEST_F(GridAccessibleTest, AClickTellsOfTheClickedCell) {
    AccessibleEvents events;
    Click(3, 2);
    const auto focus = events.Of(QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(std::make_tuple(focus.back().col, focus.back().row, focus.back().name),
              std::make_tuple(2, 1, QStringLiteral("23")));
}

TEST_F(GridAccessibleTest, TheGridTellsOfItsCurrentCellWhenItGetsTheKeyboard) {
    Click(2, 3);
    next_->setFocus();
    AccessibleEvents events;
    grid_.SetFocus();
    // After Qt's notice of the grid itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.Of(QAccessible::Focus).size() >= 2; }));
    const auto focus = events.Of(QAccessible::Focus);
    EXPECT_EQ(std::make_pair(focus.back().col, focus.back().row), std::make_pair(1, 2));
}

// Coming back in editing mode, the cell's editor takes the keyboard and tells of its place and
// whole value, with nothing told of the caret or selection on the way in, and Qt's later notice
// of the grid itself kept back: told after the editor, it made Orca read the table as the focus,
// and never say the place.
TEST_F(GridAccessibleTest, ComingBackWhileTypingTheEditorTellsOfThePlaceLast) {
    Click(2, 3);
    Type("5");
    next_->setFocus();
    QApplication::processEvents();
    AccessibleEvents events;
    grid_.SetFocus();
    ASSERT_TRUE(grid_.EditorMode());
    QApplication::processEvents();
    std::vector<TAccessibleNotice> told;
    for (const TAccessibleNotice& notice : events.Seen())
        if (notice.told && notice.name == QStringLiteral("j=3, i=2")) told.push_back(notice);
    const auto focus = std::find_if(told.begin(), told.end(), [](const TAccessibleNotice& n) {
        return n.type == QAccessible::Focus;
    });
    ASSERT_NE(focus, told.end());
    EXPECT_EQ(focus->name.toStdString(), "j=3, i=2");
    for (auto notice = told.begin(); notice != focus; ++notice) {
        EXPECT_NE(notice->type, QAccessible::TextSelectionChanged) << notice->name.toStdString();
        EXPECT_NE(notice->type, QAccessible::TextCaretMoved) << notice->name.toStdString();
    }
    const auto last = std::find_if(
        events.Seen().rbegin(), events.Seen().rend(),
        [](const TAccessibleNotice& n) { return n.told && n.type == QAccessible::Focus; });
    ASSERT_NE(last, events.Seen().rend());
    EXPECT_EQ(last->role, QAccessible::EditableText);
}

// A screen reader still reading about the editor after the focus has left it fails on one that
// is gone, and then says nothing of where the focus went. The program keeps it for seconds, this
// test for half a second: ten times the look that finds it still there.
TEST_F(GridAccessibleTest, AClosedEditorStaysHiddenForAWhile) {
    const auto programsLife = GridDelegate::ClosedEditorLife();
    GridDelegate::SetClosedEditorLife(std::chrono::milliseconds(500));
    Type("5");
    const QPointer<QLineEdit> editor = Editor();
    ASSERT_NE(editor, nullptr);
    next_->setFocus();
    QTest::qWait(50);
    GridDelegate::SetClosedEditorLife(programsLife);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor == nullptr; }, 20000));
}

TEST_F(GridAccessibleTest, NoNoticeOfAMoveWhileTheKeyboardIsElsewhere) {
    Click(3, 3);
    next_->setFocus();
    AccessibleEvents events;
    grid_.SetColCount(2);  // moves the current cell into the last column left
    ASSERT_EQ(Current(), Cell(1, 3));
    EXPECT_TRUE(events.Of(QAccessible::Focus).empty());
}

}  // namespace
