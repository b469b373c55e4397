// After the convergence test refuses a system, its message reads as it always did; then the
// diagonal cell of the first failing column has the keyboard, in view, and tells its figures to
// the eye (tooltip) and to screen readers (description).
#include <QAccessible>
#include <string>
#include <vector>

#include "tests/support/CellLook.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/window/WindowFixture.hpp"

namespace {

struct FailingCase {
    const char* name;
    Rows a;  // a square system; B and the precision are filled alike
    int column;
    const char* note;
};

// Order 50, every column dominant but the last, whose diagonal 1 stands against 49 ones.
Rows LastColumnFailsAtOrder50() {
    Rows a(50, std::vector<std::string>(50, "0"));
    for (int i = 0; i < 50; ++i) {
        a[i][i] = "100";
        a[i][49] = "1";
    }
    return a;
}

class FailingColumn : public Window, public testing::WithParamInterface<FailingCase> {};

TEST_P(FailingColumn, IsCurrentFocusedInViewAndTellsItsFigures) {
    const FailingCase& c = GetParam();
    const int n = int(c.a.size());
    UseOrder(n);
    EnterSystem(c.a, std::vector<std::string>(n, "1"));
    form->Edit2.SetText("0,001");
    form->StringGrid3.SetCells(0, 1, "7,00000");
    form->Label5.SetCaption(Count(4));
    form->StringGrid1.SetCurrentCell(1, 1);
    Solve();

    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{M2});
    TStringGrid& grid = form->StringGrid1;
    EXPECT_TRUE(grid.Focused());
    EXPECT_EQ(grid.Col(), c.column);
    EXPECT_EQ(grid.Row(), c.column);
    const QAbstractItemView* view = CellsOf(grid);
    const QRect cell = view->visualRect(view->model()->index(c.column, c.column));
    EXPECT_TRUE(view->viewport()->rect().contains(cell.center()));
    EXPECT_EQ(CellTooltip(grid, c.column, c.column).toStdString(), c.note);

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid.Handle());
    QAccessibleInterface* diagonal = table->tableInterface()->cellAt(c.column - 1, c.column - 1);
    const std::string place = "j=" + std::to_string(c.column) + ", i=" + std::to_string(c.column);
    EXPECT_EQ(diagonal->text(QAccessible::Description).toStdString(), place + "; " + c.note);

    // The solve changed nothing it shows; a changed text takes the figures away.
    EXPECT_EQ(form->StringGrid3.Cells(0, 1), "7,00000");
    EXPECT_EQ(form->Label5.Caption(), Count(4));
    grid.SetCells(c.column, c.column, "1000");
    EXPECT_EQ(diagonal->text(QAccessible::Description).toStdString(), place);
}

INSTANTIATE_TEST_SUITE_P(
    Window, FailingColumn,
    testing::Values(FailingCase{"TheFirstColumn",
                                {{"1", "0"}, {"5", "10"}},
                                1,
                                "Столбец 1: |a₁₁| = 1 меньше суммы остальных 5"},
                    FailingCase{"OfTwoFailingTheFirst",
                                {{"4", "1", "1"}, {"1", "-1", "3"}, {"2", "5", "1"}},
                                2,
                                "Столбец 2: |a₂₂| = 1 меньше суммы остальных 6"},
                    FailingCase{"DecimalFiguresInTheWindowsSeparator",
                                {{"0,5", "0"}, {"0,75", "2"}},
                                1,
                                "Столбец 1: |a₁₁| = 0,5 меньше суммы остальных 0,75"},
                    FailingCase{"TheLastAtOrder50", LastColumnFailsAtOrder50(), 50,
                                "Столбец 50: |a₅₀,₅₀| = 1 меньше суммы остальных 49"}),
    CaseName<FailingCase>);

}  // namespace
