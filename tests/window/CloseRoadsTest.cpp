#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/ParamName.hpp"
#include "tests/window/CommandRoads.hpp"
#include "ui/FileDialogs.hpp"

// Every road to closing the window, in the three states it can be asked in: idle, it closes at
// once; during a solve, the solve stops and the window closes once it has returned, without a
// message; under a dialog or menu, that goes first (a question as No) and the window with it.
namespace {

namespace fs = std::filesystem;

struct IdleClose {
    const char* name;
    std::function<void(TForm1& form)> act;
    // What the act typed before closing, which stays as typed; none when empty.
    std::function<std::string(const TForm1& form)> typed = {};
};

class AnIdleWindow : public Window, public testing::WithParamInterface<IdleClose> {};

TEST_P(AnIdleWindow, ClosesAtOnce) {
    GetParam().act(*form);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Visible(); }, 2000));
    if (GetParam().typed) {
        EXPECT_EQ(GetParam().typed(*form), "1");
    }
}

// Alt+C from a field or a cell editor, after typing in it: the filters let the accelerator
// through.
IdleClose AltCAfterTyping(const char* name, std::function<TControl&(TForm1& form)> control,
                          std::function<std::string(const TForm1& form)> typed) {
    return {name,
            [control = std::move(control)](TForm1& f) {
                control(f).SetFocus();
                Type("1");
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
            },
            std::move(typed)};
}

INSTANTIATE_TEST_SUITE_P(
    CloseRoads, AnIdleWindow,
    testing::Values(
        IdleClose{"CloseClicked",
                  [](TForm1& f) { QTest::mouseClick(f.BitBtn1.Handle(), Qt::LeftButton); }},
        // A letter that the focused control does not take clicks the button it is the
        // accelerator of.
        IdleClose{"COnTheSolveButton",
                  [](TForm1& f) {
                      f.Button2.SetFocus();
                      QTest::keyClick(f.Button2.Handle(), Qt::Key_C);
                  }},
        IdleClose{"CInTheSolutionGrid",
                  [](TForm1& f) {
                      f.StringGrid3.SetFocus();
                      QTest::keyClick(f.StringGrid3.Handle(), Qt::Key_C);
                  }},
        AltCAfterTyping(
            "AltCInTheOrderField", [](TForm1& f) -> TControl& { return f.Edit1; },
            [](const TForm1& f) { return f.Edit1.Text(); }),
        AltCAfterTyping(
            "AltCInThePrecisionField", [](TForm1& f) -> TControl& { return f.Edit2; },
            [](const TForm1& f) { return f.Edit2.Text(); }),
        AltCAfterTyping(
            "AltCInTheCoefficientGrid", [](TForm1& f) -> TControl& { return f.StringGrid1; },
            [](const TForm1& f) { return f.StringGrid1.Cells(1, 1); }),
        AltCAfterTyping(
            "AltCInTheRightHandSideGrid", [](TForm1& f) -> TControl& { return f.StringGrid2; },
            [](const TForm1& f) { return f.StringGrid2.Cells(0, 1); })),
    CaseName<IdleClose>);

// Alt+C closes from every window of the program, as it does from the form.
struct OtherWindow {
    const char* name;
    std::function<QWidget*(Window& test)> show;  // the window, in front
};

class AltCFromAnotherWindow : public Window, public testing::WithParamInterface<OtherWindow> {};

TEST_P(AltCFromAnotherWindow, ClosesTheProgram) {
    QWidget* other = GetParam().show(*this);
    ASSERT_NE(other, nullptr);
    other->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other));
    Press(Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Visible(); }, 2000));
}

QWidget* SolvedWithThePlot(Window& test) {
    test.UseOrder(2);
    test.EnterSystem({{"4", "1"}, {"2", "5"}}, {"9", "13"});
    test.TypePrecision("0,001");
    test.Solve();
    return test.ShowPlot();
}

QWidget* HelpShown(Window& test) {
    test.form->HelpItemClick();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle().startsWith(QStringLiteral("Справка")))
            return window;
    return nullptr;
}

INSTANTIATE_TEST_SUITE_P(CloseRoads, AltCFromAnotherWindow,
                         testing::Values(OtherWindow{"TheConvergenceWindow", SolvedWithThePlot},
                                         OtherWindow{"TheHelp", HelpShown}),
                         CaseName<OtherWindow>);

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
    CloseRoads, ACloseRequest,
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

// A close request under the question or the menu dismisses it, the question as No, and closes
// the window: nothing is pasted, nothing is left on screen. (A click on the window under the
// menu only closes the menu, as anywhere.)
class ACloseRequestUnder : public UnderAModalMoment,
                           public testing::WithParamInterface<std::tuple<Moment, Road>> {};

TEST_P(ACloseRequestUnder, AModalMomentDismissesItAndClosesTheWindow) {
    const auto& [moment, road] = GetParam();
    PrepareOverwritingPaste();
    PasteTakingMeanwhile(moment, road, form->BitBtn1);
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

INSTANTIATE_TEST_SUITE_P(CloseRoads, ACloseRequestUnder,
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

// The real file dialogs, and the save dialog's question before it overwrites a file: a close
// request cancels them, writes nothing, and closes the window. Alt+C types nothing into them.
enum class FileMoment { OpenDialog, SaveDialog, OverwriteQuestion };

struct FileDialogClose {
    std::string name;
    FileMoment moment;
    std::function<void(TForm1& form)> request;
};

void PrintTo(const FileDialogClose& close, std::ostream* out) {
    *out << close.name;
}

void AltCInTheDialog(TForm1&) {
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr && focus->window() == modal ? focus : modal, Qt::Key_C,
                    Qt::AltModifier);
}

// Every line of text in the dialog, to see that a key typed nothing into it.
QStringList TextsIn(const QWidget* dialog) {
    QStringList texts;
    for (const QLineEdit* edit : dialog->findChildren<QLineEdit*>()) texts << edit->text();
    return texts;
}

class ACloseRequestUnderAFileDialog : public Window,
                                      public testing::WithParamInterface<FileDialogClose> {
  public:
    void SetUp() override {
        Window::SetUp();
        std::string pattern = (fs::temp_directory_path() / "close-files-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        target = QString::fromStdString((folder / "s.tsv").string());
    }
    void TearDown() override {
        fs::remove_all(folder);
        Window::TearDown();
    }

    fs::path folder;
    QString target;
};

TEST_P(ACloseRequestUnderAFileDialog, CancelsItWritesNothingAndClosesTheWindow) {
    const FileDialogClose& close = GetParam();
    UseOrder(1);
    EnterSystem({{"2"}}, {"4"});
    if (close.moment == FileMoment::OverwriteQuestion) std::ofstream(folder / "s.tsv") << "old";
    const TFilePresenter recorder = SetFilePresenter({});
    bool seen = false;
    int ticksUp = 0;
    QStringList texts;
    QPointer<QWidget> asked;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (++ticksUp > 100) {  // a second: a dialog left up would hold the test forever
            ADD_FAILURE() << "the dialog stayed";
            modal->close();
            return;
        }
        if (!seen && dialog != nullptr && close.moment != FileMoment::OpenDialog) {
            // Typed, as a user would: selectFile() skips the name field while it has the focus.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(target);
            // The overwrite question comes up once the dialog is accepted.
            if (close.moment == FileMoment::OverwriteQuestion) {
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                return;
            }
        }
        if (!seen) {
            seen = true;
            asked = modal;
            texts = TextsIn(modal);
            close.request(*form);
            if (asked) {
                EXPECT_EQ(TextsIn(asked), texts);
            }
        }
    });
    user.start(10);
    form->StringGrid1.SetFocus();
    Press(close.moment == FileMoment::OpenDialog ? Qt::Key_O : Qt::Key_S, Qt::ControlModifier);
    user.stop();
    SetFilePresenter(recorder);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Handle()->isVisible(); }, 1000));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    if (close.moment == FileMoment::OverwriteQuestion) {
        std::ifstream file(folder / "s.tsv");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "old");
    } else {
        EXPECT_FALSE(fs::exists(folder / "s.tsv"));
    }
    EXPECT_EQ(form->StringGrid1.Cells(1, 1), "2");
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{});
}

std::vector<FileDialogClose> FileDialogCloses() {
    const std::pair<const char*, std::function<void(TForm1&)>> requests[] = {
        {"CloseBox", [](TForm1& f) { f.Handle()->close(); }},
        {"AltC", AltCInTheDialog},
        {"ClosePressedForAScreenReader",
         [](TForm1& f) { PressForScreenReader(f.BitBtn1.Handle()); }}};
    const std::pair<const char*, FileMoment> moments[] = {
        {"UnderTheOpenDialog", FileMoment::OpenDialog},
        {"UnderTheSaveDialog", FileMoment::SaveDialog},
        {"UnderTheOverwriteQuestion", FileMoment::OverwriteQuestion}};
    std::vector<FileDialogClose> closes;
    for (const auto& [moment, when] : moments)
        for (const auto& [request, act] : requests)
            closes.push_back({std::string(request) + moment, when, act});
    return closes;
}

INSTANTIATE_TEST_SUITE_P(CloseRoads, ACloseRequestUnderAFileDialog,
                         testing::ValuesIn(FileDialogCloses()), CaseName<FileDialogClose>);

}  // namespace
