// "Переставить уравнения" and "Случайная система…" chosen from the menus of A and B as the user
// chooses them: what they say, what they change byte for byte, and Отменить taking it back.
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Convert.hpp"
#include "solver/ColumnDominance.hpp"
#include "tests/support/MenuWatcher.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/window/WindowFixture.hpp"

namespace {

const std::string Reorder = "Переставить уравнения";
const std::string Random = "Случайная система…";

const std::string ServesWhen =
    "\r(уравнение подходит столбцу, если модуль его коэффициента в этом столбце не меньше суммы "
    "модулей остальных коэффициентов столбца)";

class EquationCommands : public Window {
  public:
    void Choose(TStringGrid& grid, const std::string& item) const {
        grid.SetFocus();
        WatchMenu(
            *form->Handle(), [] { Press(Qt::Key_Menu); }, QString::fromStdString(item));
    }
    void Choose(const std::string& item) const { Choose(form->StringGrid1, item); }

    // The answers the variant's question gets, in turn; each question asked is kept.
    void AnswerVariants(std::vector<std::optional<TInputAnswer>> answers) {
        answers_ = std::move(answers);
        previous_ = SetInputPresenter([this](const std::string& prompt, const std::string& box,
                                             const TInputAnswer& proposed) {
            asked.push_back({prompt, box, proposed.Text});
            std::optional<TInputAnswer> answer = answers_.front();
            answers_.erase(answers_.begin());
            return answer;
        });
    }
    void TearDown() override {
        SetInputPresenter(std::move(previous_));
        EXPECT_TRUE(answers_.empty()) << "a variant's question was not asked";
    }

    struct Asked {
        std::string prompt, box, proposed;
    };
    std::vector<Asked> asked;

  private:
    std::vector<std::optional<TInputAnswer>> answers_;
    TInputPresenter previous_;
};

// Texts of a system as the user may have written them, each kept byte for byte when it moves.
struct ReorderCase {
    const char* name;
    Rows a;
    std::vector<std::string> b;
    std::string message;
    std::vector<int> rows;  // where each equation comes from; empty when nothing moves
};

class Reordering : public EquationCommands, public testing::WithParamInterface<ReorderCase> {};

TEST_P(Reordering, SaysWhatItDidAndMovesWholeEquationsOnly) {
    const ReorderCase& c = GetParam();
    const int n = int(c.a.size());
    UseOrder(n);
    EnterSystem(c.a, c.b);
    // A cell beyond the order travels with its equation.
    form->StringGrid1.SetCells(n + 1, 1, "hidden");
    const TSystemCells before = form->Grids.CellsShown();
    Choose(form->StringGrid2, Reorder);
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{c.message});

    TSystemCells expected = before;
    for (int i = 1; i <= int(c.rows.size()); ++i) {
        for (int j = 1; j <= MaxOrder; ++j) expected.At(i, j) = before.At(c.rows[i - 1], j);
        expected.B[i - 1] = before.B[c.rows[i - 1] - 1];
    }
    const TSystemCells after = form->Grids.CellsShown();
    EXPECT_EQ(after, expected);
    if (c.rows.empty()) return;
    // The program's own test passes on the reordered texts.
    TMatrix a{};
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) a[i][j] = TextToReal(after.At(i, j), ',');
    EXPECT_TRUE(ColumnsDominant(a, n));
    Choose("Отменить");
    EXPECT_EQ(form->Grids.CellsShown(), before);
    Choose("Вернуть");
    EXPECT_EQ(form->Grids.CellsShown(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Window, Reordering,
    testing::Values(
        ReorderCase{"TextbookPair",
                    {{"2", "10"}, {" 9", "1,0"}},
                    {"12", "+10"},
                    "Новый порядок уравнений: 2, 1",
                    {2, 1}},
        ReorderCase{"ThreeRotated",
                    {{"2", "-4", "9"}, {"1E1", "1", "2"}, {"3", "12", "1"}},
                    {"7", "13", "16"},
                    "Новый порядок уравнений: 2, 3, 1",
                    {2, 3, 1}},
        ReorderCase{"AlreadyPassing",
                    {{"2", "3"}, {"0", "4"}},
                    {"8", "8"},
                    "Условие сходимости уже выполняется: переставлять уравнения не нужно.",
                    {}},
        ReorderCase{"AColumnNoEquationServes",
                    {{"1", "1", "0"}, {"1", "1", "0"}, {"1", "1", "5"}},
                    {"1", "1", "1"},
                    "Никакая перестановка уравнений не выполнит условие сходимости:\rстолбцу 1 "
                    "не подходит ни одно уравнение." +
                        ServesWhen,
                    {}},
        ReorderCase{"TwoColumnsShareOneEquation",
                    {{"5", "5", "0"}, {"1", "1", "0"}, {"1", "1", "1"}},
                    {"1", "1", "1"},
                    "Никакая перестановка уравнений не выполнит условие сходимости:\rстолбцам 1, "
                    "2 подходит только уравнение 1." +
                        ServesWhen,
                    {}}),
    CaseName<ReorderCase>);

// The texts are read as the solve reads them, precision aside: an empty field or one that is not
// a number stops the command with the solve's message, taking the user there, changing nothing.
TEST_F(EquationCommands, ReorderingStopsWhereTheSolveWouldButNeedsNoPrecision) {
    UseOrder(2);
    EnterSystem({{"2", "10"}, {"9", ""}}, {"12", "10"});
    const TSystemCells before = form->Grids.CellsShown();
    Choose(Reorder);
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{M1});
    EXPECT_EQ(form->StringGrid1.Col(), 2);
    EXPECT_EQ(form->StringGrid1.Row(), 2);
    EXPECT_EQ(form->Grids.CellsShown(), before);
    form->StringGrid1.SetCells(2, 2, "1,5,");
    Choose(form->StringGrid2, Reorder);
    EXPECT_EQ(dialogs.TakeErrors(), std::vector<std::string>{NotAFloat("1,5,")});
    EXPECT_TRUE(form->StringGrid1.Focused());
    EXPECT_EQ(form->StringGrid1.Row(), 2);
    form->StringGrid1.SetCells(2, 2, "1");
    Choose(Reorder);
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{"Новый порядок уравнений: 2, 1"});
    EXPECT_EQ(form->Edit2.Text(), "");
}

// The system a teacher hands out: the window solves it to its whole-number answer.
TEST_F(EquationCommands, ARandomSystemSolvesToWholeNumbers) {
    UseOrder(4);
    AnswerVariants({TInputAnswer{"12", false}});
    Choose(Random);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt, "Номер варианта (от 1 до 999999999):");
    EXPECT_EQ(asked[0].box, "перемешать уравнения");
    EXPECT_EQ(asked[0].proposed, "1");
    EXPECT_EQ(form->Edit2.Text(), "0,001");
    Solve();
    for (int i = 1; i <= 4; ++i) {
        const long double x = VectorX[i];
        EXPECT_LT(std::fabs(x - std::round(x)), 0.001L) << i;
        EXPECT_EQ(form->StringGrid3.Cells(0, i).substr(0, 1) == "-", x < 0);
    }
}

// Shuffled, the test refuses it; one reordering puts it right.
TEST_F(EquationCommands, AShuffledRandomSystemIsPutRightInOneCommand) {
    UseOrder(5);
    AnswerVariants({TInputAnswer{"3", true}, TInputAnswer{"3", false}});
    Choose(Random);
    const TSystemCells shuffled = form->Grids.CellsShown();
    Solve();
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{M2});
    Choose(Reorder);
    ASSERT_EQ(dialogs.TakeMessages().size(), 1u);
    const TSystemCells reordered = form->Grids.CellsShown();
    dialogs.AnswerQuestions(true);
    Choose(Random);
    EXPECT_EQ(dialogs.TakeQuestions().size(), 1u);
    EXPECT_EQ(form->Grids.CellsShown(), reordered) << "the same equations in the order that passes";
    EXPECT_NE(reordered, shuffled);
    EXPECT_EQ(asked.back().proposed, "4") << "the next variant is proposed";
}

// Over a filled system it asks first, as a paste does; a precision set stays; Cancel, No and a
// number out of range change nothing; Отменить takes the whole system back.
TEST_F(EquationCommands, ARandomSystemAsksFirstAndIsOneStep) {
    UseOrder(2);
    EnterSystem({{"1", ""}, {"", ""}}, {"", ""});
    form->Edit2.SetText("0,5");
    const TSystemCells before = form->Grids.CellsShown();
    AnswerVariants({std::nullopt, TInputAnswer{"0", false}, TInputAnswer{"9", false},
                    TInputAnswer{"9", false}});
    Choose(Random);
    Choose(Random);
    EXPECT_EQ(dialogs.TakeMessages(),
              std::vector<std::string>{"Номер варианта — целое число от 1 до 999999999."});
    Choose(Random);
    EXPECT_EQ(dialogs.TakeQuestions(),
              std::vector<std::string>{
                  "Случайная система заменит коэффициенты и правые части.\rПродолжить?"});
    EXPECT_EQ(form->Grids.CellsShown(), before);
    dialogs.AnswerQuestions(true);
    Choose(Random);
    EXPECT_EQ(dialogs.TakeQuestions().size(), 1u);
    EXPECT_EQ(form->Edit2.Text(), "0,5");
    EXPECT_NE(form->StringGrid1.Cells(2, 2), "");
    Choose("Отменить");
    EXPECT_EQ(form->Grids.CellsShown(), before);
}

// The variant's question is a modal moment: a solve pressed under it does not start.
TEST_F(EquationCommands, NoCommandStartsUnderTheVariantsQuestion) {
    UseOrder(2);
    bool solvedUnder = false;
    const TInputPresenter previous =
        SetInputPresenter([&](const std::string&, const std::string&, const TInputAnswer&) {
            ClickAsTheUser(form->Button2.Handle());
            form->Button2.Click();
            solvedUnder = !dialogs.TakeMessages().empty();
            return std::optional<TInputAnswer>();
        });
    Choose(Random);
    SetInputPresenter(previous);
    EXPECT_FALSE(solvedUnder) << "the solve's empty-field message came under the question";
    Solve();
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{M1}) << "and it works afterwards";
}

}  // namespace
