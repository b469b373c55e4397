#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/MenuWatcher.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/window/LongSolve.hpp"
#include "ui/grid/GridView.hpp"

// While a solve runs, with its progress window up, no other command of the window starts by any
// road, and a request to close the window stops the solve and then closes the window.
namespace {

// What a screen reader's "Press" does; Qt's modality has never stood in its way.
void PressForScreenReader(QWidget* button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

struct Road {
    const char* name;
    std::function<void(TButton& button)> take;
};

const Road roads[] = {
    {"AssistivePress", [](TButton& b) { PressForScreenReader(b.Handle()); }},
    {"Click", [](TButton& b) { ClickAsTheUser(b.Handle()); }},
    {"Space", [](TButton& b) { QTest::keyClick(b.Handle(), Qt::Key_Space); }},
    {"Enter", [](TButton& b) { QTest::keyClick(b.Handle(), Qt::Key_Return); }},
    // A click on its way before the solve began, such as a press's delayed click.
    {"ClickAlreadyOnItsWay", [](TButton& b) { b.Click(); }},
};

struct Command {
    const char* name;
    TButton TForm1::*button;
};

const Command commands[] = {{"Solve", &TForm1::Button2}, {"OrderChange", &TForm1::Button1}};

class OneCommandAtATime : public LongSolve {
  public:
    // Counts how deep the window's two commands nest.
    void WatchCommands() {
        for (TButton* button : {&form->Button1, &form->Button2}) {
            button->OnClick = [this, command = button->OnClick] {
                maxDepth = std::max(maxDepth, ++depth);
                command();
                --depth;
            };
        }
    }

    // A first solution on display, then a system that never settles at order 50, the order
    // field asking for order 2.
    void PrepareLongSolve() {
        UseOrder(MaxOrder);
        EnterDriftingBlocks("1");
        SolveWith("1,5");  // above the first change of 1: one sweep gives x = 2
        ASSERT_EQ(Column(MaxOrder), twos);
        form->Edit1.SetText("2");
        WatchCommands();
    }

    void ExpectTheWindowAsBefore() const {
        EXPECT_EQ(maxDepth, 1);
        EXPECT_EQ(Order, MaxOrder);
        EXPECT_EQ(form->StringGrid1.RowCount(), MaxOrder + 1);
        EXPECT_EQ(Column(MaxOrder), twos);
        EXPECT_EQ(form->Label5.Caption(), Count(1));
    }

    int depth = 0;
    int maxDepth = 0;
    const std::vector<std::string> twos = std::vector<std::string>(MaxOrder, "2,00000");
};

class NoCommand : public OneCommandAtATime,
                  public testing::WithParamInterface<std::tuple<Command, Road>> {};

TEST_P(NoCommand, StartsDuringASolve) {
    const auto& [command, road] = GetParam();
    PrepareLongSolve();
    int ticks = 0;
    SolveActingMeanwhile([&](QWidget* progress) {
        road.take((*form).*command.button);
        if (++ticks < 5) return false;
        ClickAsTheUser(progress->findChild<QPushButton*>());  // Cancel
        return true;
    });
    QTest::qWait(250);  // time for a press's delayed click to land
    ASSERT_EQ(ticks, 5);
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{NotReached(IterCount)});
    EXPECT_LT(IterCount, MaxSweeps);
    ExpectTheWindowAsBefore();
}

std::string CommandByRoad(const testing::TestParamInfo<std::tuple<Command, Road>>& info) {
    const auto& [command, road] = info.param;
    return std::string(command.name) + "By" + road.name;
}

INSTANTIATE_TEST_SUITE_P(OneCommandAtATime, NoCommand,
                         testing::Combine(testing::ValuesIn(commands), testing::ValuesIn(roads)),
                         CommandByRoad);

// The old fault: a solve pressed within a solve shared its x and sweep count and reported more
// sweeps than the limit.
TEST_F(OneCommandAtATime, ASolvePressedThroughoutASolveLeavesItEndingAsWithout) {
    PrepareLongSolve();
    bool pressed = false;
    SolveActingMeanwhile([&](QWidget*) {
        PressForScreenReader(form->Button2.Handle());
        PressForScreenReader(form->Button1.Handle());
        pressed = true;
        return false;
    });
    QTest::qWait(250);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(IterCount, MaxSweeps);
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{NotReached(MaxSweeps)});
    ExpectTheWindowAsBefore();
}

// A message dialog spins the event loop too, and leaves the buttons enabled behind it.
TEST_F(OneCommandAtATime, APressWhileAMessageIsUpDoesNothingEvenWhenItsClickLandsAfterwards) {
    UseOrder(2);
    WatchCommands();
    int shown = 0;
    const TDialogPresenter recorder = SetMessagePresenter([&](const std::string&) {
        ++shown;
        PressForScreenReader(form->Button2.Handle());  // its click comes 0.1 s later
    });
    Solve();  // the cells are empty
    QTest::qWait(300);
    SetMessagePresenter(recorder);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(maxDepth, 1);
}

// Keys typed on "Решить систему" just after the press that started a long solve wait in the
// queue and land in the form once it is busy: they must find no control there. The form's
// focus was Close's to take (the one control left enabled), so Enter, Space or its letter
// closed the window and lost the system. The keys change nothing: the solve runs on until the
// user cancels it, and the window is as before with the focus back on the solve button.
struct QueuedKeys {
    const char* name;
    std::vector<Qt::Key> keys;
};

class KeysQueuedBehindTheSolve : public OneCommandAtATime,
                                 public testing::WithParamInterface<QueuedKeys> {
  public:
    // Enter on the solve button, as after Enter in B; the keys follow it into the queue and
    // land at the solve's first look at its events, when the progress window comes up. The
    // user cancels once the keys are in.
    void PressSolveWithKeysBehind(const std::vector<Qt::Key>& keys) {
        form->Edit2.SetText("1");
        form->Button2.SetFocus();
        QObject::connect(&user_, &QTimer::timeout, [this] {
            if (QWidget* progress = ActiveProgressWindow()) {
                user_.stop();
                ClickAsTheUser(progress->findChild<QPushButton*>());  // Cancel
            }
        });
        QTimer::singleShot(0, [this, keys] {
            busyWhenTheKeysCame = !form->Button2.Handle()->isEnabled();
            for (const Qt::Key key : keys) QTest::keyClick(form->Handle()->windowHandle(), key);
            user_.start(10);
        });
        QTest::keyClick(form->Button2.Handle(), Qt::Key_Return);
        user_.stop();
    }

    bool busyWhenTheKeysCame = false;

  private:
    QTimer user_;
};

TEST_P(KeysQueuedBehindTheSolve, FindNoControl) {
    PrepareLongSolve();
    PressSolveWithKeysBehind(GetParam().keys);
    QTest::qWait(250);  // time for a click on its way to land
    ASSERT_TRUE(busyWhenTheKeysCame);
    EXPECT_TRUE(form->Handle()->isVisible());
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{NotReached(IterCount)});
    ExpectTheWindowAsBefore();
    EXPECT_TRUE(form->Button2.Focused());  // where it was before the solve
}

INSTANTIATE_TEST_SUITE_P(
    OneCommandAtATime, KeysQueuedBehindTheSolve,
    testing::Values(QueuedKeys{"Enter", {Qt::Key_Return}}, QueuedKeys{"Space", {Qt::Key_Space}},
                    QueuedKeys{"CloseLetter", {Qt::Key_C}},
                    QueuedKeys{"TabThenSpace", {Qt::Key_Tab, Qt::Key_Space}},
                    QueuedKeys{"EnterTwice", {Qt::Key_Return, Qt::Key_Return}}),
    CaseName<QueuedKeys>);

// The overwrite question and the grid's menu are modal moments: a command pressed under them
// by any road does nothing, and the answer applies to the grid it was asked about. An order
// change under the question used to paste 49 or 4 values of a 7 × 7 block and count 24 left
// out either way; a solve showed its message over the question.
enum class Moment { Question, Menu };

const std::string Overwrite =
    std::string("Вставляемые значения заменят текст в заполненных ячейках.") + '\r' + "Продолжить?";
const std::string LeftOut =
    std::string("Не все значения поместились в таблицу.") + '\r' + "Не вставлено значений: ";

class UnderAModalMoment : public OneCommandAtATime {
  public:
    // Order 5 with every coefficient 1, the order field asking for 7, a 7 × 7 block of 2 on
    // the clipboard, A(1, 1) current.
    void PrepareOverwritingPaste() {
        UseOrder(5);
        EnterSystem(Rows(5, std::vector<std::string>(5, "1")), std::vector<std::string>(5, "1"));
        form->Edit1.SetText("7");
        QApplication::clipboard()->setText(QString("2\t2\t2\t2\t2\t2\t2\n").repeated(7));
        form->StringGrid1.SetFocus();
        View()->setCurrentIndex(View()->model()->index(1, 1));
        WatchCommands();
    }

    GridView* View() const { return static_cast<GridView*>(form->StringGrid1.Handle()); }

    // Pastes at A(1, 1) through `moment`, doing `meanwhile` under it; the question is answered
    // Yes. From the menu the paste is chosen by its Press, if the menu is still up.
    void PasteDoingMeanwhile(Moment moment, const std::function<void()>& meanwhile) {
        const TQuestionPresenter recorder = SetQuestionPresenter([&](const std::string& text) {
            questions.push_back(text);
            if (moment == Moment::Question) WhileUp(meanwhile);
            return true;
        });
        if (moment == Moment::Question) {
            Press(Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            QTimer::singleShot(0, [&] {
                ASSERT_NE(QApplication::activePopupWidget(), nullptr);
                WhileUp(meanwhile);
                if (QApplication::activePopupWidget() != nullptr)
                    PressMenuItemForScreenReader(QStringLiteral("Вставить"));
                if (QWidget* menu = QApplication::activePopupWidget()) {
                    ADD_FAILURE() << "the menu stayed after its item was pressed";
                    menu->close();
                }
            });
            RightClickAt(View(), View()->ShownRect(1, 1).center());
        }
        SetQuestionPresenter(recorder);
    }

    // Acts, then stays up as long as a press's delayed click takes to land, as the user reads.
    static void WhileUp(const std::function<void()>& act) {
        act();
        QTest::qWait(250);
    }

    // Every data cell of A holds `text`.
    bool AHolds(const std::string& text) const {
        for (int i = 1; i <= 5; ++i)
            for (int j = 1; j <= 5; ++j)
                if (form->StringGrid1.Cells(j, i) != text) return false;
        return true;
    }

    std::vector<std::string> questions;
};

class NoCommandUnder : public UnderAModalMoment,
                       public testing::WithParamInterface<std::tuple<Moment, Command, Road>> {};

TEST_P(NoCommandUnder, AModalMomentAndThePasteCountsWhatItPasted) {
    const auto& [moment, command, road] = GetParam();
    PrepareOverwritingPaste();
    PasteDoingMeanwhile(moment, [&] { road.take((*form).*command.button); });
    EXPECT_EQ(maxDepth, 0);
    EXPECT_EQ(Order, 5);
    EXPECT_EQ(form->StringGrid1.RowCount(), 6);
    EXPECT_EQ(form->StringGrid1.ColCount(), 6);
    // A click on the window closes a menu that is up, and nothing is pasted then.
    if (AHolds("2")) {
        EXPECT_EQ(questions, std::vector<std::string>{Overwrite});
        EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{LeftOut + "24"});
    } else {
        EXPECT_TRUE(moment == Moment::Menu && std::string(road.name) == "Click");
        EXPECT_TRUE(AHolds("1"));
        EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{});
    }
}

std::string UnderByRoad(const testing::TestParamInfo<std::tuple<Moment, Command, Road>>& info) {
    const auto& [moment, command, road] = info.param;
    return std::string(command.name) + "By" + road.name +
           (moment == Moment::Question ? "UnderTheQuestion" : "UnderTheMenu");
}

INSTANTIATE_TEST_SUITE_P(OneCommandAtATime, NoCommandUnder,
                         testing::Combine(testing::Values(Moment::Question, Moment::Menu),
                                          testing::ValuesIn(commands), testing::ValuesIn(roads)),
                         UnderByRoad);

// A close request under the question or the menu dismisses it, the question as No, and closes
// the window: nothing is pasted, nothing is left on screen. (A click on the window under the
// menu only closes the menu, as anywhere.)
class ACloseRequestUnder : public UnderAModalMoment,
                           public testing::WithParamInterface<std::tuple<Moment, Road>> {};

TEST_P(ACloseRequestUnder, AModalMomentDismissesItAndClosesTheWindow) {
    const auto& [moment, road] = GetParam();
    PrepareOverwritingPaste();
    PasteDoingMeanwhile(moment, [&] { road.take(form->BitBtn1); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Handle()->isVisible(); }, 1000));
    EXPECT_TRUE(AHolds("1"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{});
}

std::string CloseUnderByRoad(const testing::TestParamInfo<std::tuple<Moment, Road>>& info) {
    const auto& [moment, road] = info.param;
    return std::string("CloseBy") + road.name +
           (moment == Moment::Question ? "UnderTheQuestion" : "UnderTheMenu");
}

INSTANTIATE_TEST_SUITE_P(OneCommandAtATime, ACloseRequestUnder,
                         testing::Values(std::tuple(Moment::Question, roads[0]),
                                         std::tuple(Moment::Question, roads[1]),
                                         std::tuple(Moment::Menu, roads[0])),
                         CloseUnderByRoad);

// The real question, up when Close is pressed for a screen reader (the window system's modality
// holds off the mouse and the keys): it goes with the window, answered No.
TEST_F(UnderAModalMoment, TheRealQuestionGoesWithTheWindowOnACloseRequest) {
    PrepareOverwritingPaste();
    const TQuestionPresenter recorder = SetQuestionPresenter({});
    bool seen = false;
    int ticksUp = 0;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* question = QApplication::activeModalWidget();
        if (question == nullptr) return;
        if (!seen) {
            seen = true;
            PressForScreenReader(form->BitBtn1.Handle());
        } else if (++ticksUp > 100) {  // a second: left behind, it would hold the test forever
            ADD_FAILURE() << "the question stayed";
            question->close();
        }
    });
    user.start(10);
    Press(Qt::Key_Insert, Qt::ShiftModifier);
    user.stop();
    SetQuestionPresenter(recorder);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Handle()->isVisible(); }, 1000));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(AHolds("1"));
}

// The convergence window is the active one.
bool PlotInFront() {
    const QWidget* active = QApplication::activeWindow();
    if (active == nullptr) return false;
    for (const QWidget* child : active->findChildren<QWidget*>())
        if (child->accessibleName() == QStringLiteral("График сходимости")) return true;
    return false;
}

struct CloseRequest {
    const char* name;
    std::function<void(TForm1& form)> request;
};

class ACloseRequest : public OneCommandAtATime, public testing::WithParamInterface<CloseRequest> {};

TEST_P(ACloseRequest, DuringASolveStopsItAndThenClosesTheWindow) {
    PrepareLongSolve();
    bool requested = false;
    SolveActingMeanwhile([&](QWidget*) {
        GetParam().request(*form);
        requested = true;
        return true;
    });
    // The window goes once the solve has returned, after the delayed click of a press.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Handle()->isVisible(); }, 1000));
    ASSERT_TRUE(requested);
    EXPECT_LT(IterCount, MaxSweeps);
    EXPECT_EQ(IterCount % ProgressInterval, 0);
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{});
    ExpectTheWindowAsBefore();
}

INSTANTIATE_TEST_SUITE_P(
    OneCommandAtATime, ACloseRequest,
    testing::Values(
        CloseRequest{"CloseBox", [](TForm1& f) { f.Handle()->close(); }},
        CloseRequest{"CloseClicked", [](TForm1& f) { ClickAsTheUser(f.BitBtn1.Handle()); }},
        CloseRequest{"ClosePressedForAScreenReader",
                     [](TForm1& f) { PressForScreenReader(f.BitBtn1.Handle()); }},
        // The progress window is in front whenever the user has not brought another forward.
        CloseRequest{"AltCInTheProgressWindow", [](TForm1&) { Press(Qt::Key_C, Qt::AltModifier); }},
        // Opened from the last solve's report and brought to the front meanwhile.
        CloseRequest{"AltCInTheConvergenceWindow",
                     [](TForm1& f) {
                         f.ConvergenceItemClick();
                         ASSERT_TRUE(QTest::qWaitFor([] { return PlotInFront(); }, 1000));
                         Press(Qt::Key_C, Qt::AltModifier);
                     }},
        CloseRequest{"EnterOnClose",
                     [](TForm1& f) { QTest::keyClick(f.BitBtn1.Handle(), Qt::Key_Return); }},
        // Once the user has brought the window to the front.
        CloseRequest{"AltCWithTheWindowInFront",
                     [](TForm1& f) {
                         f.Handle()->activateWindow();
                         ASSERT_TRUE(QTest::qWaitFor(
                             [&f] { return QApplication::activeWindow() == f.Handle(); }, 1000));
                         QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
                     }}),
    CaseName<CloseRequest>);

}  // namespace
