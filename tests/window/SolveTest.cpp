/*
 * Checks what solving does to a system entered as text: the completeness checks, the conversion of
 * precision, B and A into the globals Eps, VectorB and MatrixA, the column test, and the display
 * of solution and sweep count. A test sets the order, fills the cells and the precision and calls
 * Solve, then reads the grids, Label5 and the recorded dialogs. Several tests first put a marker
 * value into a global, which shows afterwards whether a step ran.
 */
#include "platform/DecimalSeparator.hpp"
#include "tests/support/AccessibleEvents.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/window/WindowFixture.hpp"

namespace {

class Solving : public Window {};

struct SolvableSystem {
    const char* name;
    Rows a;
    std::vector<std::string> b;
    std::vector<std::string> x;
    std::string count;
};

class ASystemThatPassesTheColumnTest : public Solving,
                                       public testing::WithParamInterface<SolvableSystem> {};

TEST_P(ASystemThatPassesTheColumnTest, IsSolved) {
    const SolvableSystem& c = GetParam();
    UseOrder(2);
    EnterSystem(c.a, c.b);
    TypePrecision("0,001");
    Solve();
    EXPECT_EQ(Solution(), c.x);
    EXPECT_EQ(form->Label5.Caption(), c.count);
    EXPECT_EQ(Eps, 0.001L);
}

// Per column, the off-diagonal sum stands 0 against 2 and 3 against 4 in the first system, 2
// against 2 and 1 against 4 in the second. In the second, ones reproduce themselves, (3 - 1) / 2 =
// 1 and (6 - 2) / 4 = 1, which fits a single sweep. The diagonal system needs a second sweep that
// repeats -0,5 and 2 unchanged.
INSTANTIATE_TEST_SUITE_P(
    Solving, ASystemThatPassesTheColumnTest,
    testing::Values(
        // Column-dominant although row 1 is not: three sweeps reach (1, 2).
        SolvableSystem{"ColumnsDominantRowsNot",
                       {{"2", "3"}, {"0", "4"}},
                       {"8", "8"},
                       {"1,00000", "2,00000"},
                       Count(3)},
        // Off-diagonal sum equal to the diagonal in column 1 passes.
        SolvableSystem{"OffDiagonalSumEqualToTheDiagonal",
                       {{"2", "1"}, {"2", "4"}},
                       {"3", "6"},
                       {"1,00000", "1,00000"},
                       Count(1)},
        SolvableSystem{
            "Diagonal", {{"2", "0"}, {"0", "2"}}, {"-1", "4"}, {"-0,50000", "2,00000"}, Count(2)}),
    CaseName<SolvableSystem>);

TEST_F(Solving, RefusesAColumnWhoseOffDiagonalSumExceedsItsDiagonal) {
    UseOrder(2);
    EnterSystem({{"1", "0"}, {"5", "10"}}, {"1", "15"});  // rows dominant, column 1 is not
    TypePrecision("0,001");
    Solve();
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{M2});
    EXPECT_EQ(Solution(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(form->Label5.Caption(), "");
    EXPECT_EQ(MatrixA[2][1], 5.0L);  // converted before the test
}

struct IncompleteInput {
    const char* name;
    Rows a;
    std::vector<std::string> b;
    const char* precision;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    long double eps;  // Eps afterwards; it was 7
};

class CompletenessChecks : public Solving, public testing::WithParamInterface<IncompleteInput> {};

// The cases pin this order: A[1, 1], b1 and the precision are checked for emptiness, then the
// precision is converted, then the remaining cells are checked. So an empty b1 wins over the
// precision 0,5x, while 0,5x wins over an empty A[1, 2].
TEST_P(CompletenessChecks, RunInTheirOrderAroundThePrecisionConversion) {
    const IncompleteInput& c = GetParam();
    UseOrder(2);
    EnterSystem(c.a, c.b);
    form->Edit2.SetText(c.precision);
    // 7 differs from the 0.5 of the cases, so it tells a precision left alone from one converted
    // before a later check failed.
    Eps = 7;
    Solve();
    EXPECT_EQ(dialogs.TakeMessages(), c.messages);
    EXPECT_EQ(dialogs.TakeErrors(), c.errors);
    EXPECT_EQ(Eps, c.eps);
    EXPECT_EQ(form->Label5.Caption(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Solving, CompletenessChecks,
    testing::Values(
        IncompleteInput{
            "FirstCoefficientEmpty", {{"", "1"}, {"1", "2"}}, {"1", "1"}, "0,5", {M1}, {}, 7},
        IncompleteInput{
            "B1EmptyBeforeABadPrecision", {{"2", "1"}, {"1", "2"}}, {"", "1"}, "0,5x", {M1}, {}, 7},
        IncompleteInput{"PrecisionEmpty", {{"2", "1"}, {"1", "2"}}, {"1", "1"}, "", {M1}, {}, 7},
        IncompleteInput{"ABadPrecisionBeforeAnEmptyA12",
                        {{"2", ""}, {"1", "2"}},
                        {"1", "1"},
                        "0,5x",
                        {},
                        {NotAFloat("0,5x")},
                        7},
        IncompleteInput{"B2Empty", {{"2", "1"}, {"1", "2"}}, {"1", ""}, "0,5", {M1}, {}, 0.5L},
        IncompleteInput{
            "LastCoefficientEmpty", {{"2", "1"}, {"1", ""}}, {"1", "1"}, "0,5", {M1}, {}, 0.5L}),
    CaseName<IncompleteInput>);

// Both b2 and A[1, 1] are unreadable, and the error names b2. VectorB[1] already holds 8 while the
// 42 in MatrixA[1][1] survives: a failed conversion does not undo what was written before it.
TEST_F(Solving, ConvertsAllOfBBeforeTheFirstCoefficient) {
    UseOrder(2);
    EnterSystem({{"x1", "1"}, {"1", "2"}}, {"8", "y2"});
    MatrixA[1][1] = 42;
    TypePrecision("0,001");
    Solve();
    EXPECT_EQ(dialogs.TakeErrors(), std::vector<std::string>{NotAFloat("y2")});
    EXPECT_EQ(VectorB[1], 8.0L);
    EXPECT_EQ(MatrixA[1][1], 42.0L);
}

// A text pasted from a context menu may hold a NUL; the error names the text whole.
TEST_F(Solving, AConversionErrorCarriesATextWithANulWhole) {
    // The length 5 is needed: without it the string would end at the NUL and be the valid number
    // 0,5.
    const std::string nul("0,5\0x", 5);
    const std::string error = NotAFloat(nul);
    UseOrder(2);
    EnterSystem({{"2", "1"}, {"1", "2"}}, {"1", "1"});
    form->Edit2.SetText(nul);
    Solve();
    EXPECT_EQ(dialogs.TakeErrors(), std::vector<std::string>{error});

    // The precision is made good again, otherwise it would fail first and b2 would not be reached.
    form->Edit2.SetText("0,5");
    form->StringGrid2.SetCells(0, 2, nul);
    Solve();
    EXPECT_EQ(dialogs.TakeErrors(), std::vector<std::string>{error});
}

// 1e4932 still fits an x87 long double, whose largest value is about 1.19e4932, but column 1 adds
// up to 2e4932. With one off-diagonal element per column, that overflow arises only if the
// diagonal is in the sum.
TEST_F(Solving, AnOverflowingColumnSumIsAnErrorAndTheSolverIsNotCalled) {
    UseOrder(2);
    EnterSystem({{"1e4932", "0"}, {"1e4932", "1e4932"}}, {"1", "1"});
    IterCount = -1;
    TypePrecision("0,001");
    Solve();
    EXPECT_EQ(dialogs.TakeErrors(), std::vector<std::string>{Overflow});
    EXPECT_EQ(IterCount, -1);
}

// One good solve sets the display, then the failures follow at the same order and precision, with
// no clearing in between. They stop at different stages, and the old solution and its Count(3)
// must survive each of them.
TEST_F(Solving, AFailedSolveLeavesThePreviousSolutionOnDisplay) {
    const struct {
        const char* what;
        Rows a;
        std::vector<std::string> b;
        std::vector<std::string> messages;
        std::vector<std::string> errors;
    } failures[] = {
        {"column test", {{"1", "0"}, {"5", "10"}}, {"1", "15"}, {M2}, {}},
        {"empty cell", {{"2", "3"}, {"0", ""}}, {"8", "8"}, {M1}, {}},
        {"conversion", {{"2", "3"}, {"0", "4"}}, {"8", "8,8,"}, {}, {NotAFloat("8,8,")}},
        {"overflow", {{"1e4932", "0"}, {"1e4932", "1"}}, {"8", "8"}, {}, {Overflow}},
    };
    UseOrder(2);
    EnterSystem({{"2", "3"}, {"0", "4"}}, {"8", "8"});
    TypePrecision("0,001");
    Solve();
    const std::vector<std::string> solved = {"1,00000", "2,00000"};
    ASSERT_EQ(Solution(), solved);
    for (const auto& f : failures) {
        EnterSystem(f.a, f.b);
        Solve();
        EXPECT_EQ(dialogs.TakeMessages(), f.messages) << f.what;
        EXPECT_EQ(dialogs.TakeErrors(), f.errors) << f.what;
        EXPECT_EQ(Solution(), solved) << f.what;
        EXPECT_EQ(form->Label5.Caption(), Count(3)) << f.what;
    }
}

// The sweep count is read out wherever the keyboard is; the keyboard stays on the solve button.
TEST_F(Solving, TheSweepCountOfASolutionIsReadOutAndNothingOfAFailedSolve) {
    UseOrder(2);
    EnterSystem({{"2", "3"}, {"0", "4"}}, {"8", "8"});
    TypePrecision("0,001");
    form->Button2.SetFocus();
    // The recorder starts after the focus is set and before the key press, so it covers the solve
    // itself.
    AccessibleEvents events;
    Press(Qt::Key_Return);
    const auto shown = events.Of(QAccessible::ObjectShow);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].role, QAccessible::Notification);
    EXPECT_EQ(shown[0].name.toStdString(), Count(3));
    EXPECT_TRUE(form->Button2.Focused());

    events.Clear();
    EnterSystem({{"1", "0"}, {"5", "10"}}, {"1", "15"});
    Solve();
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{M2});
    EXPECT_TRUE(events.Of(QAccessible::ObjectShow).empty());
}

TEST_F(Solving, ConversionsFollowTheSeparatorInForce) {
    UseOrder(2);
    EnterSystem({{"2", "3"}, {"0", "4"}}, {"8", "8"});
    SetDecimalSeparator('.');
    form->Edit2.SetText("0.001");
    Solve();
    EXPECT_EQ(Solution(), (std::vector<std::string>{"1.00000", "2.00000"}));
}

TEST_F(Solving, AnOrderBeyondTheArraysIsRefusedBeforeAnythingIsWritten) {
    // Assigned directly, since the point is an order the arrays cannot hold. The 9 in the last
    // element of B and the Eps of 0 are what an early write would change.
    Order = MaxOrder + 1;
    VectorB[MaxOrder] = 9;
    form->Edit2.SetText("0,001");
    Solve();
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{OrderTooLarge});
    EXPECT_EQ(Eps, 0.0L);
    EXPECT_EQ(VectorB[MaxOrder], 9.0L);
}

}  // namespace
