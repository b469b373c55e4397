#include <QClipboard>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ParamName.hpp"
#include "tests/window/WindowFixture.hpp"

namespace {

using Cell = std::pair<int, int>;  // column, row

// One of the four filtered controls: where the test puts the focus and what the control holds.
struct Filtered {
    const char* name;
    TControl& control;
    std::function<std::string()> text;
    const std::string& refusal;
};

class KeyFilter : public Window {
  public:
    std::vector<Filtered> Controls() const {
        TForm1& f = *form;
        return {
            {"order field", f.Edit1, [&f] { return f.Edit1.Text(); }, DigitsOnly},
            {"precision field", f.Edit2, [&f] { return f.Edit2.Text(); }, DigitsAndComma},
            {"coefficient grid", f.StringGrid1, [&f] { return f.StringGrid1.Cells(1, 1); },
             DigitsAndMinus},
            {"right-hand-side grid", f.StringGrid2, [&f] { return f.StringGrid2.Cells(0, 1); },
             DigitsAndMinus},
        };
    }
};

struct Typing {
    const char* name;
    int control;  // index into Controls()
    const char* typed;
    const char* kept;
    int refused;
};

class RefusedCharacters : public KeyFilter, public testing::WithParamInterface<Typing> {};

TEST_P(RefusedCharacters, AreDroppedAfterOneMessageEach) {
    const Typing& c = GetParam();
    const Filtered target = Controls()[c.control];
    target.control.SetFocus();
    Type(c.typed);
    EXPECT_EQ(target.text(), c.kept);
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>(c.refused, target.refusal));
}

INSTANTIATE_TEST_SUITE_P(KeyFilter, RefusedCharacters,
                         testing::Values(Typing{"OrderField", 0, "1-2,3 4a", "1234", 4},
                                         Typing{"OrderFieldBackspace", 0, "12\b3", "13", 0},
                                         Typing{"PrecisionField", 1, "0.01", "001", 1},
                                         Typing{"PrecisionFieldBackspace", 1, "0,5\b7", "0,7", 0},
                                         Typing{"PrecisionFieldSignAndExponent", 1, "-1e3", "13",
                                                2},
                                         Typing{"CoefficientGrid", 2, "1,5", "15", 1},
                                         Typing{"CoefficientGridBackspace", 2, "-1-2\b", "-1-", 0},
                                         Typing{"RightHandSideGrid", 3, "-2 5.0", "-250", 2}),
                         CaseName<Typing>);

TEST_F(KeyFilter, EscapeAndTheClipboardKeysAreRefusedAndChangeNothing) {
    QApplication::clipboard()->setText("99");
    ASSERT_EQ(QApplication::clipboard()->text(), "99");
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Escape, Qt::NoModifier},
        {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier},
    };
    for (const Filtered& target : Controls()) {
        SCOPED_TRACE(target.name);
        target.control.SetFocus();
        Type("12");
        Press(Qt::Key_Home, Qt::ShiftModifier);  // selected, for the cut and the paste to act on
        for (const auto& [key, modifiers] : keys) Press(key, modifiers);
        EXPECT_EQ(target.text(), "12");
        EXPECT_EQ(dialogs.TakeMessages(),
                  std::vector<std::string>(std::size(keys), target.refusal));
        EXPECT_TRUE(FocusIn(target.control));
    }
    // Escape did not end the editing either: the next digit goes on from the caret.
    ASSERT_TRUE(form->StringGrid2.EditorMode());
    Press(Qt::Key_End);
    Type("3");
    EXPECT_EQ(form->StringGrid2.Cells(0, 1), "123");
    EXPECT_EQ(QApplication::clipboard()->text(), "99");
}

// Keys held with Alt or Meta are menu and accelerator keys, and Ctrl with a key that is no
// letter types nothing: none of them reaches a handler or puts its text into a field or a cell.
TEST_F(KeyFilter, KeysHeldWithAltMetaOrCtrlTypeNothingAndShowNoMessage) {
    const struct {
        char typed;  // the key's text, as the keyboard reports it
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {'a', Qt::AltModifier},
        {'.', Qt::AltModifier},
        {'-', Qt::AltModifier},
        {' ', Qt::AltModifier},
        {',', Qt::AltModifier},
        {'5', Qt::AltModifier},
        {'5', Qt::AltModifier | Qt::ShiftModifier},
        {'\r', Qt::AltModifier},
        {'\b', Qt::AltModifier},
        {'\x1b', Qt::AltModifier},
        {'a', Qt::MetaModifier},
        {'5', Qt::MetaModifier},
        {'\b', Qt::MetaModifier},
        {'5', Qt::ControlModifier},
        {'5', Qt::ControlModifier | Qt::ShiftModifier},
        {'5', Qt::ControlModifier | Qt::KeypadModifier},
        {'5', Qt::ControlModifier | Qt::AltModifier},
        {'5', Qt::ControlModifier | Qt::MetaModifier},
    };
    for (const Filtered& target : Controls()) {
        SCOPED_TRACE(target.name);
        target.control.SetFocus();
        Type("12");
        for (const auto& c : cases) {
            QTest::keyClick(QApplication::focusWidget(), c.typed, c.modifiers);
            EXPECT_EQ(target.text(), "12") << int(c.typed) << " " << c.modifiers;
        }
        EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{});
        ASSERT_TRUE(FocusIn(target.control));
        Type("3");  // a cell is still being edited, from where the caret stood
        EXPECT_EQ(target.text(), "123");
    }
}

// AltGr is not Alt: what it types on layouts that need it goes through the filters.
TEST_F(KeyFilter, CharactersTypedWithAltGrAreFilteredAsTyped) {
    for (const Filtered& target : Controls()) {
        SCOPED_TRACE(target.name);
        target.control.SetFocus();
        QTest::keyClick(QApplication::focusWidget(), '@', Qt::GroupSwitchModifier);
        EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{target.refusal});
        QTest::keyClick(QApplication::focusWidget(), '7', Qt::GroupSwitchModifier);
        EXPECT_EQ(target.text(), "7");
    }
}

TEST_F(KeyFilter, EnterCarriesTheFocusAlongTheWorkingOrder) {
    form->Edit2.SetText("0,5");
    form->Edit1.SetFocus();
    Type("7");

    Press(Qt::Key_Return);
    EXPECT_TRUE(form->Edit2.Focused());
    EXPECT_EQ(form->Edit1.Text(), "7");
    EXPECT_EQ(form->Edit2.Text(), "0,5");

    Press(Qt::Key_Return);  // to the order change button, which it does not click
    EXPECT_TRUE(form->Button1.Focused());
    EXPECT_EQ(form->Edit2.Text(), "0,5");
    EXPECT_EQ(Order, 5);

    Press(Qt::Key_Return);  // clicks it
    EXPECT_EQ(Order, 7);
    EXPECT_TRUE(form->StringGrid1.Focused());

    Type("3");
    Press(Qt::Key_Return);
    EXPECT_TRUE(FocusIn(form->StringGrid2));
    EXPECT_EQ(form->StringGrid1.Cells(1, 1), "3");

    Type("4");
    Press(Qt::Key_Return);  // to the solve button, which it does not click
    EXPECT_TRUE(form->Button2.Focused());
    EXPECT_EQ(form->StringGrid2.Cells(0, 1), "4");
    EXPECT_EQ(form->Label5.Caption(), "");

    // The grid is still editing: back in it, the cell's editor is open with its text selected.
    form->StringGrid1.SetFocus();
    EXPECT_TRUE(form->StringGrid1.EditorMode());
    Type("8");
    EXPECT_EQ(form->StringGrid1.Cells(1, 1), "8");
}

TEST_F(KeyFilter, TabWalksTheCellsOfAGridWithoutAMessage) {
    const struct {
        TStringGrid& grid;
        std::vector<Cell> visited;  // from the first data cell, one Tab after each
    } cases[] = {
        {form->StringGrid1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {1, 2}}},
        {form->StringGrid2, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 1}}},
    };
    for (const auto& c : cases) {
        c.grid.SetFocus();
        for (std::size_t k = 0; k < c.visited.size(); ++k) {
            ASSERT_EQ(Cell(c.grid.Col(), c.grid.Row()), c.visited[k]) << k;
            Type(std::to_string(k + 1));
            Press(Qt::Key_Tab);
            EXPECT_TRUE(FocusIn(c.grid));
        }
        const auto [col, row] = c.visited.back();
        EXPECT_EQ(c.grid.Cells(col, row), std::to_string(c.visited.size()));
        EXPECT_EQ(c.grid.Cells(c.visited[1].first, c.visited[1].second), "2");
    }
}

}  // namespace
