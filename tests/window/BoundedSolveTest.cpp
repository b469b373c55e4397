#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include "tests/support/AccessibleEvents.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/window/LongSolve.hpp"

// Every solve ends: a precision that cannot be met is refused, an iteration that comes back to an
// earlier approximation stops at once, one that drifts stops at the sweep limit or on Cancel, and
// the display keeps the last solution.
namespace {

// Counts the windows that come up while it lives. Message dialogs are recorded, not shown, so
// during a solve only the progress window can.
class ShownWindows : public QObject {
  public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    int Count() const { return count_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            ++count_;
        return false;
    }

  private:
    int count_ = 0;
};

class BoundedSolve : public LongSolve {
  public:
    // A first solution on display, as the later failures must leave it.
    void SolveColumnDominant2x2() {
        UseOrder(2);
        EnterSystem({{"2", "3"}, {"0", "4"}}, {"8", "8"});
        SolveWith("0,001");
        ASSERT_EQ(Solution(), solved2x2);
        ASSERT_EQ(form->Label5.Caption(), Count(3));
    }

    const std::vector<std::string> solved2x2 = {"1,00000", "2,00000"};
};

struct RefusedPrecision {
    const char* name;
    const char* precision;
    long double eps;
};

class PrecisionNotAboveZero : public BoundedSolve,
                              public testing::WithParamInterface<RefusedPrecision> {};

TEST_P(PrecisionNotAboveZero, IsRefusedWithoutASolve) {
    const RefusedPrecision& c = GetParam();
    SolveColumnDominant2x2();
    IterCount = -1;
    SolveWith(c.precision);
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{PrecisionNotPositive});
    EXPECT_EQ(Eps, c.eps);
    EXPECT_EQ(IterCount, -1);
    EXPECT_EQ(Solution(), solved2x2);
    EXPECT_EQ(form->Label5.Caption(), Count(3));
}

INSTANTIATE_TEST_SUITE_P(BoundedSolve, PrecisionNotAboveZero,
                         testing::Values(RefusedPrecision{"Zero", "0", 0},
                                         RefusedPrecision{"SeparatorAlone", ",", 0},
                                         RefusedPrecision{"Negative", "-0,5", -0.5L}),
                         CaseName<RefusedPrecision>);

struct EarlierPrecision {
    const char* name;
    long double eps;  // 0: no precision converted yet
    std::vector<std::string> messages;
    std::string count;
};

class AtOrderZero : public BoundedSolve, public testing::WithParamInterface<EarlierPrecision> {};

TEST_P(AtOrderZero, ThePrecisionOfAnEarlierSolveDecides) {
    const EarlierPrecision& c = GetParam();
    UseOrder(0);
    Eps = c.eps;
    SolveWith("0,001");  // not read at order 0
    EXPECT_EQ(dialogs.TakeMessages(), c.messages);
    EXPECT_EQ(Eps, c.eps);
    EXPECT_EQ(form->Label5.Caption(), c.count);
}

INSTANTIATE_TEST_SUITE_P(
    BoundedSolve, AtOrderZero,
    testing::Values(EarlierPrecision{"NoPrecisionYet", 0, {PrecisionNotPositive}, ""},
                    EarlierPrecision{"AnEarlierPrecision", 0.5L, {}, Count(1)}),
    CaseName<EarlierPrecision>);

TEST_F(BoundedSolve, ASystemThatDriftsStopsAtTheSweepLimitAndTheNextSolveWorks) {
    SolveColumnDominant2x2();
    EnterSystem({{"1", "-1"}, {"-1", "1"}}, {"1", "1"});
    SolveWith("1");
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{NotReached(MaxSweeps)});
    EXPECT_EQ(Solution(), solved2x2);
    EXPECT_EQ(form->Label5.Caption(), Count(3));
    EXPECT_EQ(form->StringGrid1.Cells(2, 1), "-1");
    EXPECT_EQ(form->StringGrid2.Cells(0, 2), "1");
    EXPECT_EQ(form->Edit2.Text(), "1");

    EnterSystem({{"2", "0"}, {"0", "2"}}, {"-1", "4"});
    SolveWith("0,001");
    EXPECT_EQ(Solution(), (std::vector<std::string>{"-0,50000", "2,00000"}));
    EXPECT_EQ(form->Label5.Caption(), Count(2));
}

struct RepeatingSystem {
    const char* name;
    int order;
    Rows a;
    std::string b;
    int sweeps;
};

Rows Diagonal49() {
    Rows a(MaxOrder, std::vector<std::string>(MaxOrder, "1"));
    for (int i = 0; i < MaxOrder; ++i) a[i][i] = "49";
    return a;
}

class ARepeatingIteration : public BoundedSolve,
                            public testing::WithParamInterface<RepeatingSystem> {};

TEST_P(ARepeatingIteration, IsReportedAtOnceWithoutTheProgressWindow) {
    const RepeatingSystem& c = GetParam();
    SolveColumnDominant2x2();
    UseOrder(c.order);
    EnterSystem(c.a, std::vector<std::string>(c.order, c.b));
    const ShownWindows shown;
    SolveWith("1");
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{Repeats(c.sweeps)});
    EXPECT_EQ(shown.Count(), 0);
    EXPECT_EQ(IterCount, c.sweeps);
    EXPECT_EQ(Solution(), solved2x2);
    EXPECT_EQ(form->Label5.Caption(), Count(3));
}

// Both pass the column test with equality and swing between two approximations for ever.
INSTANTIATE_TEST_SUITE_P(
    BoundedSolve, ARepeatingIteration,
    testing::Values(RepeatingSystem{"AllOnesOfOrder2", 2, {{"1", "1"}, {"1", "1"}}, "3", 3},
                    RepeatingSystem{"Diagonal49OfOrder50", MaxOrder, Diagonal49(), "3", 4}),
    CaseName<RepeatingSystem>);

// The chain 2x(i) − x(i−1) − x(i+1) = 1 at order 50 contracts by only 0.998 a sweep; its
// solution is x(i) = i·(51 − i)/2, whole numbers.
TEST_F(BoundedSolve, ASlowButConvergentSystemStillConvergesUnderTheLimit) {
    TMatrix chain{};
    TVector ones{};
    Rows a(MaxOrder, std::vector<std::string>(MaxOrder, "0"));
    std::vector<std::string> expected;
    for (int i = 1; i <= MaxOrder; ++i) {
        chain[i][i] = 2;
        a[i - 1][i - 1] = "2";
        if (i > 1) chain[i][i - 1] = -1, a[i - 1][i - 2] = "-1";
        if (i < MaxOrder) chain[i][i + 1] = -1, a[i - 1][i] = "-1";
        ones[i] = 1;
        expected.push_back(std::to_string(i * (51 - i) / 2) + ",00000");
    }
    TVector x{};
    int sweeps = 0;
    SimpleIteration(chain, ones, MaxOrder, 1e-12L, x, sweeps);
    ASSERT_GT(sweeps, 10 * ProgressInterval);

    UseOrder(MaxOrder);
    EnterSystem(a, std::vector<std::string>(MaxOrder, "1"));
    SolveWith("1e-12");
    EXPECT_EQ(Column(MaxOrder), expected);
    EXPECT_EQ(form->Label5.Caption(), Count(sweeps));
}

// Cancel is pressed from a timer once the progress window has come up, as a user would.
TEST_F(BoundedSolve, CancelInTheProgressWindowEndsTheSolveAndKeepsTheLastSolution) {
    UseOrder(MaxOrder);
    EnterDriftingBlocks("1");
    SolveWith("1,5");  // above the first change of 1: one sweep gives x = 2
    const std::vector<std::string> twos(MaxOrder, "2,00000");
    ASSERT_EQ(Column(MaxOrder), twos);
    ASSERT_EQ(form->Label5.Caption(), Count(1));

    bool cancelPressed = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* progress = ActiveProgressWindow();
        if (progress == nullptr) return;
        user.stop();
        // The main window is busy meanwhile: this click starts no second solve.
        ClickAsTheUser(form->Button2.Handle());
        ClickAsTheUser(progress->findChild<QPushButton*>());
        cancelPressed = true;
    });
    user.start(10);
    const ShownWindows shown;
    SolveWith("1");
    ASSERT_TRUE(cancelPressed);
    EXPECT_EQ(shown.Count(), 1);
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{NotReached(IterCount)});
    EXPECT_EQ(IterCount % ProgressInterval, 0);
    EXPECT_LT(IterCount, MaxSweeps);
    EXPECT_EQ(ActiveProgressWindow(), nullptr);
    EXPECT_EQ(Column(MaxOrder), twos);
    EXPECT_EQ(form->Label5.Caption(), Count(1));
    EXPECT_EQ(form->StringGrid1.Cells(MaxOrder - 1, MaxOrder), "-1");

    EnterDriftingBlocks("3");  // the first sweep gives 4 with a change of 3
    SolveWith("3,5");
    EXPECT_EQ(Column(MaxOrder), std::vector<std::string>(MaxOrder, "4,00000"));
    EXPECT_EQ(form->Label5.Caption(), Count(1));
}

// A screen reader hears the progress window at once: it works through every notice in turn,
// and the greying of the form (a notice for each part of every control) and the window's being
// built come before it no longer.
TEST_F(BoundedSolve, TheFormGreysOutUntoldWhileTheProgressWindowComesUp) {
    const std::string SolveCaption = QAccessible::queryAccessibleInterface(form->Button2.Handle())
                                         ->text(QAccessible::Name)
                                         .toStdString();
    UseOrder(MaxOrder);
    EnterDriftingBlocks("1");
    form->Edit2.SetText("1");
    form->Button2.SetFocus();
    AccessibleEvents events;
    std::size_t noticesBeforeItCame = 0;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* progress = ActiveProgressWindow();
        if (progress == nullptr) return;
        user.stop();
        noticesBeforeItCame = events.Seen().size();
        // Of the progress window and the form's frame going inactive, of no control greyed.
        for (const TAccessibleNotice& notice : events.Seen()) {
            EXPECT_TRUE(notice.role == QAccessible::Window || notice.role == QAccessible::Dialog ||
                        notice.role == QAccessible::Button ||
                        notice.role == QAccessible::StaticText)
                << notice.role << " " << notice.name.toStdString();
            EXPECT_NE(notice.name.toStdString(), SolveCaption);
        }
        EXPECT_FALSE(form->Button2.Handle()->isEnabled());
        EXPECT_FALSE(form->StringGrid1.Handle()->isEnabled());
        progress->findChild<QPushButton*>()->click();
    });
    user.start(10);
    Press(Qt::Key_Return);
    ASSERT_GT(noticesBeforeItCame, 0u);
    EXPECT_LT(noticesBeforeItCame, 12u);
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{NotReached(IterCount)});
    EXPECT_TRUE(form->StringGrid1.Handle()->isEnabled());
}

}  // namespace
