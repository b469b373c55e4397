// Blocks of cells into and out of a grid through the clipboard, its context menu, and what a
// screen reader is told about the cell being edited.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QMimeData>
#include <string>

#include "platform/DecimalSeparator.hpp"
#include "tests/support/DialogRecorder.hpp"
#include "tests/ui/GridFixture.hpp"
#include "ui/Dialogs.hpp"

namespace {

const std::string LeftOut =
    std::string("Не все значения поместились в таблицу.") + '\r' + "Не вставлено значений: ";
const std::string Overwrite =
    std::string("Вставляемые значения заменят текст в заполненных ячейках.") + '\r' + "Продолжить?";

enum class Road { ShiftInsert, Menu };

class ClipboardTest : public GridTest {
  protected:
    void SetClipboard(const QString& text) { QApplication::clipboard()->setText(text); }
    QString Clipboard() { return QApplication::clipboard()->text(); }

    void PasteBy(Road road) {
        if (road == Road::ShiftInsert)
            Press(Qt::Key_Insert, Qt::ShiftModifier);
        else
            RightClick(grid_.Col(), grid_.Row(), "Вставить");
    }
    std::vector<std::string> Texts(std::initializer_list<Cell> cells) {
        std::vector<std::string> texts;
        for (const Cell& cell : cells) texts.push_back(grid_.Cells(cell.first, cell.second));
        return texts;
    }

    DialogRecorder dialogs_;
};

TEST_F(ClipboardTest, BlockFillsTheCellsFromTheCurrentOneAsTyped) {
    struct Case {
        const char* text;
        bool editing;
        Road road;
    };
    const Case cases[] = {
        {"1\t-2\n3,5\tx\n", false, Road::ShiftInsert},
        {"1\t-2\r\n3,5\tx\r\n", true, Road::ShiftInsert},
        {"1\t-2\r3,5\tx", true, Road::Menu},
        {"1\t-2\n3,5\tx", false, Road::Menu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << (c.editing ? " editing" : ""));
        for (int col = 1; col < 5; ++col)
            for (int row = 1; row < 5; ++row) grid_.SetCells(col, row, "");
        Click(2, 2);
        if (c.editing) Press(Qt::Key_F2);
        ASSERT_EQ(grid_.EditorMode(), c.editing);
        seen_.clear();
        SetClipboard(QString::fromUtf8(c.text));
        PasteBy(c.road);
        EXPECT_EQ(Texts({{2, 2}, {3, 2}, {2, 3}, {3, 3}}),
                  (std::vector<std::string>{"1", "-2", "3,5", "x"}));
        EXPECT_EQ(Texts({{4, 2}, {2, 4}, {1, 2}, {2, 1}}), std::vector<std::string>(4, ""));
        EXPECT_TRUE(seen_.empty());  // pasted text passes no key filter
        EXPECT_FALSE(grid_.EditorMode());
        EXPECT_EQ(Current(), Cell(2, 2));
        EXPECT_EQ(View()->selectionModel()->selectedIndexes().size(), 4);
    }
}

TEST_F(ClipboardTest, WhatDoesNotFitIsLeftOutAndCounted) {
    Click(3, 3);
    SetClipboard("1\t2\t3\n4\t5\t6\n7\t8\t9\n");
    Press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Texts({{3, 3}, {4, 3}, {3, 4}, {4, 4}}),
              (std::vector<std::string>{"1", "2", "4", "5"}));
    EXPECT_EQ(dialogs_.TakeMessages(), std::vector<std::string>{LeftOut + "5"});
}

// The left-out count stays exact however far the clipboard runs past the grid, whatever ends
// its lines; how long it takes is the benchmark's business (grid_bench).
TEST_F(ClipboardTest, AClipboardFarLargerThanTheGridCountsEveryValueLeftOut) {
    struct Case {
        const char* name;
        QString line;
        long long lines;
        std::vector<std::string> landed;  // at [3, 3], [4, 3], [3, 4], [4, 4]
        long long leftOut;
    };
    const Case cases[] = {
        {"a million lines", "1\t2\t3\n", 1'000'000, {"1", "2", "1", "2"}, 3'000'000 - 4},
        {"100 MB of CR LF lines",
         "-5\t6,5\r\n",
         12'500'000,
         {"-5", "6,5", "-5", "6,5"},
         2 * 12'500'000LL - 4},
        {"lines ended by CR", "8\t\r", 1'000'000, {"8", "", "8", ""}, 2'000'000 - 4},
        // Each line adds a tab: one row of 100 MB, the last value the empty one after a tab.
        {"a 100 MB row", "7\t", 50'000'000, {"7", "7", "", ""}, 50'000'001 - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Cell& cell : {Cell(3, 3), Cell(4, 3), Cell(3, 4), Cell(4, 4)})
            grid_.SetCells(cell.first, cell.second, "");
        Click(3, 3);
        SetClipboard(c.line.repeated(c.lines));
        Press(Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(Texts({{3, 3}, {4, 3}, {3, 4}, {4, 4}}), c.landed);
        EXPECT_EQ(dialogs_.TakeMessages(),
                  std::vector<std::string>{LeftOut + std::to_string(c.leftOut)});
    }
    SetClipboard({});
}

TEST_F(ClipboardTest, OverwritingFilledCellsIsAskedFirst) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        grid_.SetCells(1, 1, "");
        grid_.SetCells(2, 2, "old");
        Click(1, 1);
        dialogs_.AnswerQuestions(yes);
        SetClipboard("1\t2\n3\t4");
        PasteBy(yes ? Road::Menu : Road::ShiftInsert);
        EXPECT_EQ(dialogs_.TakeQuestions(), std::vector<std::string>{Overwrite});
        EXPECT_EQ(Texts({{1, 1}, {2, 2}}), yes ? (std::vector<std::string>{"1", "4"})
                                               : (std::vector<std::string>{"", "old"}));
    }
}

// The real question leaves the window inactive until the window system gives it back; the
// keyboard must then come back to the grid, not to the window's first control, which the next
// Enter would press.
TEST_F(ClipboardTest, TheGridKeepsTheKeyboardAfterTheQuestion) {
    QWidget::setTabOrder(next_, grid_.Handle());  // the grid is not the first control
    QWidget elsewhere;
    elsewhere.setGeometry(700, 100, 100, 100);
    SetQuestionPresenter([&](const std::string&) {
        elsewhere.show();
        elsewhere.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        return true;
    });
    grid_.SetCells(2, 2, "old");
    Click(1, 1);
    Press(Qt::Key_F2);
    ASSERT_TRUE(grid_.EditorMode());
    SetClipboard("1\t2\n3\t4");
    Press(Qt::Key_Insert, Qt::ShiftModifier);
    SetQuestionPresenter({});
    EXPECT_EQ(Texts({{1, 1}, {2, 2}}), (std::vector<std::string>{"1", "4"}));

    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    EXPECT_TRUE(FocusIn(grid_));
}

TEST_F(ClipboardTest, OneValueGoesIntoTheEditorOrReplacesTheCell) {
    grid_.SetCells(1, 1, "12");
    SetClipboard("7,5");
    Press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(grid_.Cells(1, 1), "7,5");
    EXPECT_FALSE(grid_.EditorMode());

    Press(Qt::Key_F2);
    Press(Qt::Key_Home);
    for (const Road road : {Road::ShiftInsert, Road::Menu}) PasteBy(road);
    ASSERT_TRUE(grid_.EditorMode());
    EXPECT_EQ(Editor()->text(), "7,57,57,5");
    EXPECT_EQ(grid_.Cells(1, 1), "7,57,57,5");
    EXPECT_TRUE(seen_.empty());
}

TEST_F(ClipboardTest, CopyPutsTheSelectedRangeAsTabSeparatedLines) {
    // The neutral values are read in the user's format, whatever test ran before in this binary.
    SetDecimalSeparator(',');
    grid_.SetCells(1, 1, "1");
    grid_.SetCells(2, 1, "-2,5");
    grid_.SetCells(2, 2, "x");
    struct Case {
        const char* how;
        bool editable;
        std::function<void()> copy;
    };
    const Case cases[] = {
        {"Ctrl+C, no key filter", false, [&] { Press(Qt::Key_C, Qt::ControlModifier); }},
        {"menu, read-only", false, [&] { RightClick(2, 2, "Копировать"); }},
        {"menu, editable", true, [&] { RightClick(1, 1, "Копировать"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        grid_.SetEditable(c.editable);
        SetClipboard("before");
        Click(1, 1);
        Click(2, 2, Qt::ShiftModifier);
        c.copy();
        EXPECT_EQ(Clipboard(), "1\t-2,5\n\tx");
        EXPECT_TRUE(QApplication::clipboard()->mimeData()->html().contains("sdval=\"-2.5\""));
    }
    // A key filter that refuses Ctrl+C keeps the clipboard as it was.
    grid_.OnKeyPress = [](char32_t& key) { key = 0; };
    SetClipboard("before");
    Press(Qt::Key_C, Qt::ControlModifier);
    Press(Qt::Key_F2);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "before");
}

TEST_F(ClipboardTest, MenuOnDataCellsOnly) {
    EXPECT_EQ(RightClick(2, 2), (QStringList{"Копировать", "Вставить"}));
    EXPECT_EQ(RightClick(2, 0), QStringList());
    EXPECT_EQ(RightClick(0, 2), QStringList());
    Press(Qt::Key_F2);
    EXPECT_EQ(RightClick(2, 2), (QStringList{"Копировать", "Вставить"}));  // over the editor
    grid_.SetEditable(false);
    EXPECT_EQ(RightClick(2, 2), QStringList{"Копировать"});
}

TEST_F(ClipboardTest, EditorIsNamedAfterItsCellsHeaders) {
    auto editorName = [&] {
        return QAccessible::queryAccessibleInterface(Editor())->text(QAccessible::Name);
    };
    grid_.SetCells(2, 0, " i=2");
    grid_.SetCells(0, 3, " j=3");
    Click(2, 3);
    Press(Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(editorName(), "j=3, i=2");

    // Without a fixed column the rows are named by their numbers.
    Press(Qt::Key_Escape);
    grid_.SetFixedCols(0);
    grid_.SetCells(0, 0, "      B");
    Click(0, 3);
    Press(Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(editorName(), "B 3");
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(View());
    EXPECT_EQ(table->tableInterface()->rowDescription(2), "3");
    EXPECT_EQ(table->tableInterface()->columnDescription(0), "B");
}

// The editor would take seconds over it: a long value goes into the cell at once, in place of
// what was selected in the editor, and editing ends as after a block.
TEST_F(ClipboardTest, ALongValuePastedIntoAnOpenEditorReplacesItsSelectionInTheCell) {
    grid_.SetCells(1, 1, "12345");
    Click(1, 1);
    Press(Qt::Key_F2);
    Press(Qt::Key_End);
    Press(Qt::Key_Left, Qt::ShiftModifier);
    Press(Qt::Key_Left, Qt::ShiftModifier);
    const std::string sevens(1'000'000, '7');
    SetClipboard(QString::fromStdString(sevens));
    Press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(grid_.Cells(1, 1), "123" + sevens);
    EXPECT_FALSE(grid_.EditorMode());
    EXPECT_EQ(Current(), Cell(1, 1));
}

}  // namespace
