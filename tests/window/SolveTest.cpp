#include "platform/DecimalSeparator.hpp"
#include "tests/window/WindowFixture.hpp"

// These tests run in a Russian locale, whose decimal separator is the comma.
namespace {

const std::string M1 = "Ошибка ввода данных!\rПоля должны быть заполнены!";
const std::string M2 =
    "Условие сходимости не выполняется!\rСистема не может быть решена итерационным методом!";

TEST_F(Window, SolvesSystemsThatPassTheColumnTest) {
    const struct {
        Rows a;
        std::vector<std::string> b;
        std::vector<std::string> x;
        const char* count;
    } cases[] = {
        // Column-dominant although row 1 is not: three sweeps reach (1, 2).
        {{{"2", "3"}, {"0", "4"}}, {"8", "8"}, {"1,00000", "2,00000"}, "Количество итераций=3"},
        // Off-diagonal sum equal to the diagonal in column 1 passes.
        {{{"2", "1"}, {"2", "4"}}, {"3", "6"}, {"1,00000", "1,00000"}, "Количество итераций=1"},
        {{{"2", "0"}, {"0", "2"}}, {"-1", "4"}, {"-0,50000", "2,00000"}, "Количество итераций=2"},
    };
    for (const auto& c : cases) {
        SetUp();
        UseOrder2();
        EnterSystem(c.a, c.b);
        TypePrecision("0,001");
        Solve();
        EXPECT_EQ(Solution(), c.x);
        EXPECT_EQ(form->Label5.Caption(), c.count);
        EXPECT_EQ(Eps, 0.001L);
    }
}

TEST_F(Window, RefusesAColumnWhoseOffDiagonalSumExceedsItsDiagonal) {
    UseOrder2();
    EnterSystem({{"1", "0"}, {"5", "10"}}, {"1", "15"});  // rows dominant, column 1 is not
    TypePrecision("0,001");
    Solve();
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{M2});
    EXPECT_EQ(Solution(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(form->Label5.Caption(), "");
    EXPECT_EQ(MatrixA[2][1], 5.0L);  // converted before the test
}

TEST_F(Window, CompletenessChecksRunInTheirOrderAroundThePrecisionConversion) {
    const struct {
        const char* what;
        Rows a;
        std::vector<std::string> b;
        const char* precision;
        std::vector<std::string> messages;
        std::vector<std::string> errors;
        long double eps;  // Eps afterwards; it was 7
    } cases[] = {
        {"first coefficient empty", {{"", "1"}, {"1", "2"}}, {"1", "1"}, "0,5", {M1}, {}, 7},
        {"B(1) empty before a bad precision",
         {{"2", "1"}, {"1", "2"}},
         {"", "1"},
         "0,5x",
         {M1},
         {},
         7},
        {"precision empty", {{"2", "1"}, {"1", "2"}}, {"1", "1"}, "", {M1}, {}, 7},
        {"a bad precision before an empty A(1, 2)",
         {{"2", ""}, {"1", "2"}},
         {"1", "1"},
         "0,5x",
         {},
         {"'0,5x' is not a valid floating point value."},
         7},
        {"B(2) empty", {{"2", "1"}, {"1", "2"}}, {"1", ""}, "0,5", {M1}, {}, 0.5L},
        {"last coefficient empty", {{"2", "1"}, {"1", ""}}, {"1", "1"}, "0,5", {M1}, {}, 0.5L},
    };
    for (const auto& c : cases) {
        SetUp();
        UseOrder2();
        EnterSystem(c.a, c.b);
        form->Edit2.SetText(c.precision);
        Eps = 7;
        Solve();
        EXPECT_EQ(dialogs.TakeMessages(), c.messages) << c.what;
        EXPECT_EQ(dialogs.TakeErrors(), c.errors) << c.what;
        EXPECT_EQ(Eps, c.eps) << c.what;
        EXPECT_EQ(form->Label5.Caption(), "") << c.what;
    }
}

TEST_F(Window, ConvertsAllOfBBeforeTheFirstCoefficient) {
    UseOrder2();
    EnterSystem({{"x1", "1"}, {"1", "2"}}, {"8", "y2"});
    MatrixA[1][1] = 42;
    TypePrecision("0,001");
    Solve();
    EXPECT_EQ(dialogs.TakeErrors(),
              std::vector<std::string>{"'y2' is not a valid floating point value."});
    EXPECT_EQ(VectorB[1], 8.0L);
    EXPECT_EQ(MatrixA[1][1], 42.0L);
}

// A text pasted from a context menu may hold a NUL; the error names the text whole.
TEST_F(Window, AConversionErrorCarriesATextWithANulWhole) {
    const std::string nul("0,5\0x", 5);
    const std::string error = "'" + nul + "' is not a valid floating point value.";
    UseOrder2();
    EnterSystem({{"2", "1"}, {"1", "2"}}, {"1", "1"});
    form->Edit2.SetText(nul);
    Solve();
    EXPECT_EQ(dialogs.TakeErrors(), std::vector<std::string>{error});

    form->Edit2.SetText("0,5");
    form->StringGrid2.SetCells(0, 2, nul);
    Solve();
    EXPECT_EQ(dialogs.TakeErrors(), std::vector<std::string>{error});
}

TEST_F(Window, AnOverflowingColumnSumIsAnErrorAndTheSolverIsNotCalled) {
    UseOrder2();
    EnterSystem({{"1e4932", "0"}, {"1e4932", "1e4932"}}, {"1", "1"});
    IterCount = -1;
    TypePrecision("0,001");
    Solve();
    EXPECT_EQ(dialogs.TakeErrors(), std::vector<std::string>{"Floating point overflow."});
    EXPECT_EQ(IterCount, -1);
}

TEST_F(Window, AFailedSolveLeavesThePreviousSolutionOnDisplay) {
    const struct {
        const char* what;
        Rows a;
        std::vector<std::string> b;
        std::vector<std::string> messages;
        std::vector<std::string> errors;
    } failures[] = {
        {"column test", {{"1", "0"}, {"5", "10"}}, {"1", "15"}, {M2}, {}},
        {"empty cell", {{"2", "3"}, {"0", ""}}, {"8", "8"}, {M1}, {}},
        {"conversion",
         {{"2", "3"}, {"0", "4"}},
         {"8", "8,8,"},
         {},
         {"'8,8,' is not a valid floating point value."}},
        {"overflow",
         {{"1e4932", "0"}, {"1e4932", "1"}},
         {"8", "8"},
         {},
         {"Floating point overflow."}},
    };
    UseOrder2();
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
        EXPECT_EQ(form->Label5.Caption(), "Количество итераций=3") << f.what;
    }
}

TEST_F(Window, ConversionsFollowTheSeparatorInForce) {
    UseOrder2();
    EnterSystem({{"2", "3"}, {"0", "4"}}, {"8", "8"});
    SetDecimalSeparator('.');
    form->Edit2.SetText("0.001");
    Solve();
    EXPECT_EQ(Solution(), (std::vector<std::string>{"1.00000", "2.00000"}));
}

TEST_F(Window, AnOrderBeyondTheArraysIsRefusedBeforeAnythingIsWritten) {
    Order = MaxOrder + 1;
    VectorB[MaxOrder] = 9;
    form->Edit2.SetText("0,001");
    Solve();
    EXPECT_EQ(dialogs.TakeMessages(),
              std::vector<std::string>{"Порядок матрицы не может быть больше 50!"});
    EXPECT_EQ(Eps, 0.0L);
    EXPECT_EQ(VectorB[MaxOrder], 9.0L);
}

}  // namespace
