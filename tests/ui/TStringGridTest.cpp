// The string grid driven through a shown window with typed keys and mouse clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "tests/support/ParamName.hpp"
#include "tests/ui/GridFixture.hpp"
#include "ui/TStringGrid.hpp"

namespace {

TEST_F(GridTest, TextsOutsideTheCountsStayHiddenAndComeBack) {
    grid_.SetCells(4, 4, "44");
    grid_.SetCells(7, 9, "far");  // outside the counts when written
    grid_.SetRowCount(2);
    grid_.SetColCount(3);
    EXPECT_EQ(View()->model()->rowCount(), 2);
    EXPECT_EQ(View()->model()->columnCount(), 3);
    EXPECT_EQ(grid_.Cells(4, 4), "44");

    grid_.SetRowCount(10);
    grid_.SetColCount(8);
    EXPECT_EQ(Shown(grid_, 4, 4), "44");
    EXPECT_EQ(Shown(grid_, 7, 9), "far");
    EXPECT_EQ(grid_.Cells(2, 3), "");
}

TEST(GridCounts, FixedRowsAndColumnsDropOnlyWhenTheCountReachesThem) {
    struct Case {
        int count, shown, fixed;
    };
    for (const Case c : {Case{2, 2, 1}, Case{1, 1, 0}, Case{0, 1, 0}, Case{-5, 1, 0}}) {
        SCOPED_TRACE(c.count);
        QWidget parent;
        TStringGrid grid(&parent);
        grid.SetRowCount(c.count);
        grid.SetColCount(c.count);
        EXPECT_EQ(grid.RowCount(), c.shown);
        EXPECT_EQ(grid.ColCount(), c.shown);
        EXPECT_EQ(grid.FixedRows(), c.fixed);
        EXPECT_EQ(grid.FixedCols(), c.fixed);
        grid.SetRowCount(6);
        grid.SetColCount(6);
        EXPECT_EQ(grid.FixedRows(), c.fixed);
        EXPECT_EQ(grid.FixedCols(), c.fixed);
    }
}

TEST_F(GridTest, FormerHeadersBecomeOrdinaryCells) {
    grid_.SetCells(1, 0, " i=1");
    grid_.SetRowCount(1);
    grid_.SetColCount(1);
    grid_.SetRowCount(6);
    grid_.SetColCount(6);
    ASSERT_EQ(Current(), Cell(0, 0));
    Press(Qt::Key_Right);
    ASSERT_EQ(Current(), Cell(1, 0));
    Type("7");
    EXPECT_EQ(grid_.Cells(1, 0), "7");
}

TEST_F(GridTest, FixedCellsLookLikeButtonsAndNeverBecomeCurrent) {
    grid_.SetFontHeight(40);
    EXPECT_EQ(CellRect(3, 3).size(), QSize(64, 24));
    grid_.SetColWidth(0, 84);
    EXPECT_EQ(CellRect(0, 2).width(), 84);
    EXPECT_EQ(CellRect(1, 2).left(), CellRect(0, 2).right() + 1);

    const QPalette palette = View()->palette();
    EXPECT_EQ(ColourAt(0, 2), palette.color(QPalette::Button));
    EXPECT_EQ(ColourAt(2, 0), palette.color(QPalette::Button));
    EXPECT_EQ(ColourAt(0, 0), palette.color(QPalette::Button));
    EXPECT_EQ(ColourAt(2, 2), palette.color(QPalette::Base));

    Press(Qt::Key_Up);
    Press(Qt::Key_Left);
    Click(0, 0);
    Click(0, 3);
    EXPECT_EQ(Current(), Cell(1, 1));
    Click(1, 1);
    Click(3, 3, Qt::ShiftModifier);  // a range from the clicked cell
    EXPECT_EQ(View()->selectionModel()->selectedIndexes().size(), 9);
    EXPECT_EQ(Current(), Cell(3, 3));

    grid_.SetRowCount(1);
    grid_.SetRowCount(5);
    EXPECT_EQ(ColourAt(2, 0), palette.color(QPalette::Base));
}

TEST_F(GridTest, ShrinkMovesTheCurrentCellInAndEndsEditing) {
    Click(4, 4);
    Type("9");
    ASSERT_TRUE(grid_.EditorMode());
    grid_.SetRowCount(3);
    EXPECT_EQ(Current(), Cell(4, 2));
    EXPECT_FALSE(grid_.EditorMode());
    EXPECT_EQ(grid_.Cells(4, 4), "9");
    grid_.SetColCount(2);
    EXPECT_EQ(Current(), Cell(1, 2));

    next_->setFocus();
    grid_.SetFocus();
    EXPECT_FALSE(grid_.EditorMode());  // editing ended, not only the editor
}

TEST_F(GridTest, TypingOpensTheEditorOnTheWholeTextAndWritesEveryChange) {
    struct Case {
        Qt::Key key;
        const char* after;
    };
    for (const Case c : {Case{Qt::Key_5, "5"}, Case{Qt::Key_Backspace, ""}}) {
        SCOPED_TRACE(c.after);
        grid_.SetCells(1, 1, "abc");
        std::vector<QString> selected;
        grid_.OnKeyPress = [&](char32_t&) {
            selected.push_back(Editor() ? Editor()->selectedText() : "no editor");
        };
        Press(c.key);
        ASSERT_FALSE(selected.empty());
        EXPECT_EQ(selected.front(), "abc");
        EXPECT_EQ(grid_.Cells(1, 1), c.after);
        Type("67");
        EXPECT_EQ(grid_.Cells(1, 1), std::string(c.after) + "67");
        Press(Qt::Key_F2);  // to edit: the arrows move the caret
        Press(Qt::Key_Left);
        Type("89");  // the caret stays where the user put it while the cell follows
        EXPECT_EQ(grid_.Cells(1, 1), std::string(c.after) + "6897");
        EXPECT_TRUE(grid_.EditorMode());

        Press(Qt::Key_Escape);  // not discarded: the cell gets its text back, editing ends
        EXPECT_EQ(grid_.Cells(1, 1), "abc");
        EXPECT_FALSE(grid_.EditorMode());
    }
}

// Where a key takes the keyboard from cell (2,2), which holds "12", in each mode: the cell it
// lands on, and the caret there (the whole text selected on arrival in another cell).
struct TKeyRoute {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    Cell cell;
    int caret;  // -1: the new cell's text selected whole
};

class GridKeyRouting : public GridTest, public testing::WithParamInterface<TKeyRoute> {};

// Enter mode: arriving by typing (the 1 replaces the cell's text, as a spreadsheet's cell).
const TKeyRoute EnterModeRoutes[] = {
    {"Left", Qt::Key_Left, {}, {1, 2}, -1},
    {"Right", Qt::Key_Right, {}, {3, 2}, -1},
    {"Up", Qt::Key_Up, {}, {2, 1}, -1},
    {"Down", Qt::Key_Down, {}, {2, 3}, -1},
    {"PageUp", Qt::Key_PageUp, {}, {2, 1}, -1},
    {"PageDown", Qt::Key_PageDown, {}, {2, 4}, -1},
    {"CtrlHome", Qt::Key_Home, Qt::ControlModifier, {1, 1}, -1},
    {"CtrlEnd", Qt::Key_End, Qt::ControlModifier, {4, 4}, -1},
    {"Home", Qt::Key_Home, {}, {2, 2}, 0},
    {"End", Qt::Key_End, {}, {2, 2}, 1},
};

TEST_P(GridKeyRouting, InEnterModeTheArrowsMoveBetweenCells) {
    const TKeyRoute& route = GetParam();
    grid_.SetCurrentCell(2, 2);
    for (int col = 1; col < 5; ++col) {
        for (int row = 1; row < 5; ++row) grid_.SetCells(col, row, std::to_string(col * 10 + row));
    }
    Type("1");
    ASSERT_TRUE(grid_.EditorMode());
    Press(route.key, route.mods);
    EXPECT_EQ(Current(), route.cell);
    EXPECT_EQ(grid_.Cells(2, 2), "1");
    ASSERT_TRUE(grid_.EditorMode());
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(Editor()->hasFocus());
    if (route.caret < 0) {
        EXPECT_EQ(Editor()->selectedText().toStdString(), grid_.Cells(grid_.Col(), grid_.Row()));
    } else {
        EXPECT_EQ(Editor()->cursorPosition(), route.caret);
    }
    Type("7");  // replaces the text of a cell arrived at; typed at the caret otherwise
    if (route.caret < 0) {
        EXPECT_EQ(grid_.Cells(grid_.Col(), grid_.Row()), "7");
    } else {
        EXPECT_EQ(grid_.Cells(2, 2), route.caret == 0 ? "71" : "17");
    }
}

INSTANTIATE_TEST_SUITE_P(EnterMode, GridKeyRouting, testing::ValuesIn(EnterModeRoutes),
                         CaseName<TKeyRoute>);

class GridEditModeRouting : public GridTest, public testing::WithParamInterface<TKeyRoute> {};

// Edit mode: Left, Right and Home move the caret in "12"; the keys that leave the line move the
// cell.
const TKeyRoute EditModeRoutes[] = {
    {"Left", Qt::Key_Left, {}, {2, 2}, 1},
    {"Right", Qt::Key_Right, {}, {2, 2}, 2},
    {"Home", Qt::Key_Home, {}, {2, 2}, 0},
    {"CtrlHome", Qt::Key_Home, Qt::ControlModifier, {1, 1}, -1},
    {"Up", Qt::Key_Up, {}, {2, 1}, -1},
    {"Down", Qt::Key_Down, {}, {2, 3}, -1},
    {"PageDown", Qt::Key_PageDown, {}, {2, 4}, -1},
};

// Each road into edit mode: F2 (from enter mode or from browsing), a double click, a click into
// the text of the open editor.
TEST_P(GridEditModeRouting, InEditModeTheArrowsMoveTheCaret) {
    const TKeyRoute& route = GetParam();
    struct Road {
        const char* name;
        std::function<void()> go;
    };
    const Road roads[] = {
        {"F2 in enter mode",
         [&] {
             Press(Qt::Key_Return);
             Press(Qt::Key_F2);
         }},
        {"F2 while browsing", [&] { Press(Qt::Key_F2); }},
        {"double click",
         [&] {
             // As the window system sends it: a click, then the second press as a double click.
             QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, InViewport(2, 2));
             QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, InViewport(2, 2));
         }},
        {"click into the text",
         [&] {
             Press(Qt::Key_Return);
             ASSERT_NE(Editor(), nullptr);
             QTest::mouseClick(Editor(), Qt::LeftButton, {}, Editor()->rect().center());
             Press(Qt::Key_End);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        if (grid_.EditorMode()) Press(Qt::Key_Escape);
        grid_.SetCurrentCell(2, 2);
        for (int col = 1; col < 5; ++col) {
            for (int row = 1; row < 5; ++row)
                grid_.SetCells(col, row, std::to_string(col * 10 + row));
        }
        grid_.SetCells(2, 2, "12");
        road.go();
        ASSERT_TRUE(grid_.EditorMode());
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(Editor()->selectedText(), "");
        Press(route.key, route.mods);
        EXPECT_EQ(Current(), route.cell);
        ASSERT_NE(Editor(), nullptr);
        if (route.caret < 0) {
            // Arrived in another cell: enter mode again.
            EXPECT_EQ(Editor()->selectedText().toStdString(),
                      grid_.Cells(grid_.Col(), grid_.Row()));
            Press(Qt::Key_Right);
            EXPECT_EQ(Current(), Cell(route.cell.first + 1, route.cell.second));
        } else {
            EXPECT_EQ(Editor()->cursorPosition(), route.caret);
            Type("5");
            EXPECT_EQ(grid_.Cells(2, 2).size(), 3u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EditMode, GridEditModeRouting, testing::ValuesIn(EditModeRoutes),
                         CaseName<TKeyRoute>);

// Enter keeps the cell and selects its text: the arrows move between cells again.
TEST_F(GridTest, EnterInEditModeGoesBackToEnterMode) {
    grid_.SetCells(1, 1, "12");
    Press(Qt::Key_F2);
    Press(Qt::Key_Left);
    Press(Qt::Key_Return);
    EXPECT_EQ(Editor()->selectedText(), "12");
    Press(Qt::Key_Right);
    EXPECT_EQ(Current(), Cell(2, 1));
    EXPECT_EQ(grid_.Cells(1, 1), "12");
}

// Shift with the arrows in enter mode stretches the selection, as at the grid.
TEST_F(GridTest, ShiftArrowsInEnterModeSelectARange) {
    Type("3");
    Press(Qt::Key_Right, Qt::ShiftModifier);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(View()->selectionModel()->selectedIndexes().size(), 4);
    EXPECT_EQ(Current(), Cell(2, 2));
    Press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(View()->selectionModel()->selectedIndexes().size(), 2);
    EXPECT_EQ(grid_.Cells(1, 1), "3");
}

TEST_F(GridTest, TabWalksTheDataCellsAndNeverLeavesTheGrid) {
    grid_.SetRowCount(3);
    grid_.SetColCount(3);
    for (int col = 1; col < 3; ++col) {
        for (int row = 1; row < 3; ++row) grid_.SetCells(col, row, std::to_string(col * 10 + row));
    }
    std::vector<Cell> seenAt;
    grid_.OnKeyPress = [&](char32_t& key) {
        if (key == 9) seenAt.push_back(Current());
    };
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing);
        seenAt.clear();
        if (editing) Press(Qt::Key_F2);
        for (int i = 0; i < 4; ++i) {
            Press(Qt::Key_Tab);
            EXPECT_TRUE(FocusIn(grid_));
            EXPECT_EQ(grid_.EditorMode(), editing);
            if (editing && Editor()) {
                EXPECT_EQ(Editor()->selectedText().toStdString(),
                          grid_.Cells(grid_.Col(), grid_.Row()));
            }
        }
        EXPECT_EQ(seenAt, (std::vector<Cell>{{2, 1}, {1, 2}, {2, 2}, {1, 1}}));
    }
    Press(Qt::Key_Backtab);
    EXPECT_EQ(Current(), Cell(2, 2));
}

TEST_F(GridTest, ReadOnlyGridOpensNoEditorAndTabLeavesIt) {
    grid_.SetEditable(false);
    grid_.SetCells(1, 1, "x");
    Type("5");
    Press(Qt::Key_F2);
    Press(Qt::Key_Return);
    QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, InViewport(1, 1));
    EXPECT_FALSE(grid_.EditorMode());
    EXPECT_EQ(grid_.Cells(1, 1), "x");
    Press(Qt::Key_Tab);
    EXPECT_TRUE(next_->hasFocus());
}

TEST_F(GridTest, HandlerSeesEveryCharacterOnceBeforeTheGrid) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        char32_t key_char;
    };
    const Case cases[] = {
        {Qt::Key_7, {}, U'7'},
        {Qt::Key_Minus, {}, U'-'},
        {Qt::Key_Space, {}, U' '},
        {Qt::Key_Return, {}, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Backspace, {}, 8},
        {Qt::Key_Tab, {}, 9},
        {Qt::Key_Escape, {}, 27},
        {Qt::Key_C, Qt::ControlModifier, 3},
        {Qt::Key_V, Qt::ControlModifier, 22},
        {Qt::Key_X, Qt::ControlModifier, 24},
        {Qt::Key_Down, {}, 0},
        {Qt::Key_F2, {}, 0},
    };
    for (const bool editing : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "key " << c.key << (editing ? " editing" : ""));
            if (grid_.EditorMode()) Press(Qt::Key_Escape);
            grid_.SetFocus();
            if (editing) Press(Qt::Key_F2);
            ASSERT_EQ(grid_.EditorMode(), editing);
            seen_.clear();
            Press(c.key, c.mods);
            const std::vector<char32_t> once{c.key_char};
            EXPECT_EQ(seen_, c.key_char ? once : std::vector<char32_t>());
        }
    }
}

TEST_F(GridTest, DiscardedKeysChangeNothingButTheTabMove) {
    grid_.SetCells(1, 1, "12");
    grid_.OnKeyPress = [&](char32_t& key) {
        seen_.push_back(key);
        key = 0;
    };
    Type("5");
    ASSERT_TRUE(grid_.EditorMode());  // the editor opened before the handler saw the 5
    for (const auto& [key, mods] : {std::pair{Qt::Key_Backspace, Qt::KeyboardModifiers()},
                                    {Qt::Key_X, Qt::ControlModifier},
                                    {Qt::Key_Escape, {}},
                                    {Qt::Key_Return, {}}}) {
        Press(key, mods);
    }
    EXPECT_EQ(seen_.size(), 5u);
    ASSERT_TRUE(grid_.EditorMode());
    EXPECT_EQ(Editor()->text(), "12");
    EXPECT_EQ(Editor()->selectedText(), "12");
    EXPECT_EQ(grid_.Cells(1, 1), "12");

    Press(Qt::Key_Tab);
    EXPECT_EQ(Current(), Cell(2, 1));
}

TEST_F(GridTest, ModalDialogInTheHandlerLeavesTheEditorAsTyped) {
    grid_.SetCells(1, 1, "old");
    int dialogs = 0;
    grid_.OnKeyPress = [&](char32_t& key) {
        seen_.push_back(key);
        if (key >= U'0' && key <= U'9') return;
        {
            QDialog dialog(&window_);
            QTimer::singleShot(0, &dialog, [&] {
                ++dialogs;
                dialog.accept();
            });
            dialog.exec();
        }
        // The window gets the focus back, as after the program's message dialog.
        window_.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window_; }));
        key = 0;
    };
    Type(",1,5");           // the first comma opens the editor on "old", the 1 then replaces it
    Press(Qt::Key_Escape);  // refused: must not put "old" back either
    EXPECT_EQ(seen_, (std::vector<char32_t>{U',', U'1', U',', U'5', 27}));
    EXPECT_EQ(dialogs, 3);
    EXPECT_EQ(grid_.Cells(1, 1), "15");
    ASSERT_TRUE(grid_.EditorMode());
    EXPECT_EQ(Editor()->text(), "15");
    Type("7");
    EXPECT_EQ(grid_.Cells(1, 1), "157");
}

TEST_F(GridTest, EnterKeepsEditingAlsoWhenTheHandlerTakesTheFocus) {
    Type("4");
    Press(Qt::Key_Return);
    ASSERT_TRUE(grid_.EditorMode());
    EXPECT_EQ(Editor()->selectedText(), "4");

    grid_.OnKeyPress = [&](char32_t& key) {
        seen_.push_back(key);
        if (key == 13) next_->setFocus();
    };
    seen_.clear();
    Type("3");
    Press(Qt::Key_Return);
    EXPECT_TRUE(next_->hasFocus());
    EXPECT_EQ(seen_, (std::vector<char32_t>{U'3', 13}));
    EXPECT_EQ(grid_.Cells(1, 1), "3");
    EXPECT_EQ(next_->text(), "");

    grid_.SetFocus();
    ASSERT_TRUE(grid_.EditorMode());
    EXPECT_EQ(Editor()->selectedText(), "3");
    Type("8");
    EXPECT_EQ(grid_.Cells(1, 1), "8");

    Click(2, 2);  // a click on another cell ends editing
    EXPECT_EQ(Current(), Cell(2, 2));
    EXPECT_FALSE(grid_.EditorMode());
    EXPECT_EQ(grid_.Cells(1, 1), "8");
}

// The contrast of two colours as the accessibility guidelines reckon it (WCAG 2).
double ContrastOf(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

// The grid with the keyboard stands out: elsewhere its current cell is drawn in the inactive
// highlight, paler than the active one, yet 3:1 from the plain cell's colour, as a part of a
// control must be to be seen.
TEST_F(GridTest, WithoutTheKeyboardTheCurrentCellTakesTheInactiveHighlight) {
    const QColor focused = ColourAt(1, 1);
    const QPalette palette = View()->palette();
    next_->setFocus();
    const QColor unfocused = ColourAt(1, 1);
    EXPECT_NE(unfocused, focused);
    EXPECT_GE(ContrastOf(unfocused, ColourAt(2, 2)), 3.0);
    EXPECT_GE(ContrastOf(unfocused, palette.color(QPalette::Base)), 3.0);
    EXPECT_GT(unfocused.lightness(), focused.lightness());
    grid_.SetFocus();
    EXPECT_EQ(ColourAt(1, 1), focused);
}

}  // namespace
