#include <QPushButton>
#include <QTimer>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/ParamName.hpp"
#include "tests/window/CommandRoads.hpp"

// While a solve runs, with its progress window up, or while a dialog or menu is up, no other
// command of the window starts by any road. (A request to close: CloseRoadsTest.cpp.)
namespace {

// The old fault: a solve pressed within a solve shared its x and sweep count and reported more
// sweeps than the limit. The depth of the commands shows that none nests, whichever is pressed.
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
    LetItsClickLand(road);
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

class NoCommandUnder : public UnderAModalMoment,
                       public testing::WithParamInterface<std::tuple<Moment, Command, Road>> {};

TEST_P(NoCommandUnder, AModalMomentAndThePasteCountsWhatItPasted) {
    const auto& [moment, command, road] = GetParam();
    PrepareOverwritingPaste();
    PasteTakingMeanwhile(moment, road, (*form).*command.button);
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

}  // namespace
