#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <string>

#include "tests/support/ParamName.hpp"
#include "tests/window/WindowFixture.hpp"

// A paste longer than Qt's default field length (32,767) is kept whole, and the solve and the
// order change read all of it.
namespace {

class LongPaste : public Window {};

// As the context menu's Paste does it, into the focused field or cell editor, replacing its text.
void PasteOver(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    editor->paste();
}

const std::string Zeros(40'000, '0');

struct CellPaste {
    const char* name;
    TStringGrid TForm1::*grid;
    int col;
    std::string pasted;
    const char* a;
    const char* b;
    const char* x;  // what a text cut at 32,767 characters would not give
};

class ALongPasteIntoACell : public LongPaste, public testing::WithParamInterface<CellPaste> {};

TEST_P(ALongPasteIntoACell, IsKeptWholeAndSolved) {
    const CellPaste& c = GetParam();
    Order = 1;
    for (TStringGrid* grid : {&form->StringGrid1, &form->StringGrid2, &form->StringGrid3})
        grid->SetRowCount(2);
    form->StringGrid1.SetColCount(2);
    EnterSystem({{c.a}}, {c.b});
    TStringGrid& grid = (*form).*c.grid;
    grid.SetFocus();
    Type("9");  // opens the cell's editor
    PasteOver(c.pasted);
    EXPECT_EQ(grid.Cells(c.col, 1), c.pasted);
    form->Edit2.SetText("0,001");
    Solve();
    EXPECT_EQ(form->StringGrid3.Cells(0, 1), c.x);
}

// B(1): 40,000 zeros, then 7. A(1,1): 1e, 100,000 zeros, then 5.
INSTANTIATE_TEST_SUITE_P(
    LongPaste, ALongPasteIntoACell,
    testing::Values(CellPaste{"B1", &TForm1::StringGrid2, 0, Zeros + "7", "4", "", "1,75000"},
                    CellPaste{"A11", &TForm1::StringGrid1, 1,
                              "1e" + std::string(100'000, '0') + "5", "", "200000", "2,00000"}),
    CaseName<CellPaste>);

TEST_F(LongPaste, ALongPasteIntoTheOrderFieldIsKeptWholeAndSetsTheOrder) {
    form->Edit1.SetFocus();
    PasteOver(Zeros + "7");
    EXPECT_EQ(form->Edit1.Text(), Zeros + "7");
    form->Button1.Click();
    EXPECT_EQ(Order, 7);
    EXPECT_EQ(form->StringGrid1.RowCount(), 8);
}

// Cut short, the precision would read 0 and be refused.
TEST_F(LongPaste, ALongPasteIntoThePrecisionFieldIsKeptWholeAndSolvedWith) {
    UseOrder(2);
    EnterSystem({{"4", "0"}, {"0", "4"}}, {"8", "4"});
    form->Edit2.SetFocus();
    PasteOver(Zeros + "5");
    EXPECT_EQ(form->Edit2.Text(), Zeros + "5");
    Solve();
    EXPECT_EQ(Eps, 5);
    // One sweep from x = 1 gives (2, 1), a largest change of 1, below the precision.
    EXPECT_EQ(Solution(), (std::vector<std::string>{"2,00000", "1,00000"}));
    EXPECT_EQ(form->Label5.Caption(), Count(1));
}

}  // namespace
