/*
 * Drives the progress watch through a small form, with loops that report to it and go on as long
 * as it answers true. Once its delay has passed, the watch brings up a window with two lines and a
 * cancel button and keeps the form busy; when it is destroyed, the form is usable again. The tests
 * wait for that window to become active before they look at it or act on it. User actions come
 * from timers, which can fire during a loop only because the watch's calls handle events.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <functional>

#include "tests/support/AccessibleEvents.hpp"
#include "tests/support/ExpectedTexts.hpp"
#include "tests/support/UserInput.hpp"
#include "ui/Application.hpp"
#include "ui/HandlerScope.hpp"
#include "ui/ProgramTitle.hpp"
#include "ui/ProgressWatch.hpp"
#include "ui/TBitBtn.hpp"
#include "ui/TButton.hpp"
#include "ui/TForm.hpp"

// The tests call Step from a loop, as an iteration does; nothing else handles events meanwhile.
namespace {

using namespace std::chrono_literals;

// The tests compare whole lists, so the order of the labels in the window counts as well as their
// texts.
QStringList Texts(const QWidget& window) {
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

QStringList Buttons(const QWidget& window) {
    QStringList captions;
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        captions << button->text();
    return captions;
}

// A form with a button that has the focus and a close button, standing for the main window.
struct MainWindow {
    MainWindow() {
        button.SetBounds(10, 10, 80, 30);
        close.SetBounds(10, 50, 80, 30);
        form.SetTabOrder({&button, &close});
        // The close button alone stays enabled while a watch keeps the form busy.
        form.SetLiveWhileBusy({&close});
        form.Show();
        // The form must be active before the button is given the focus, since the tests later
        // expect the focus to come back to that button.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.Handle()));
        button.OnClick = [this] { ++clicks; };
        button.SetFocus();
    }
    // Declared before the buttons because they are built on its handle; members are built in this
    // order and destroyed in reverse.
    TForm form;
    TButton button{form.Handle()};
    TBitBtn close{form.Handle()};
    int clicks = 0;
};

// The progress window, once it has come up and taken the focus from the form.
QWidget* ActiveProgressWindow(const MainWindow& main) {
    // Null while no window is active or the form still is, so the result can serve directly as the
    // condition of a wait.
    QWidget* active = QApplication::activeWindow();
    return active != nullptr && active != main.form.Handle() && active->isVisible() ? active
                                                                                    : nullptr;
}

TEST(ProgressWatch, AYoungIterationShowsNothingAndHandlesNoEvent) {
    MainWindow main;
    QTimer timer;
    bool timerRan = false;
    QObject::connect(&timer, &QTimer::timeout, [&timerRan] { timerRan = true; });
    timer.start(0);
    // With a delay of an hour the window never falls due within the test.
    TProgressWatch watch(main.form, Count, 1h);
    for (int sweeps = 1000; sweeps <= 100'000; sweeps += 1000) {
        // A hundred steps of at least 100 µs take 10 ms or more, so the zero timer is long due; it
        // has not run only because Step left the events alone.
        QThread::usleep(100);
        EXPECT_TRUE(watch.Step(sweeps, 1));
    }
    EXPECT_EQ(ActiveProgressWindow(main), nullptr);
    EXPECT_TRUE(main.button.Handle()->isEnabled());
    EXPECT_FALSE(timerRan);
}

TEST(ProgressWatch, ShowsTheFiguresWhileTheFormIsBusyUntilItGoes) {
    MainWindow main;
    {
        TProgressWatch watch(main.form, Count, 0ms);
        ASSERT_TRUE(watch.Step(3000, 0.00125L));
        QWidget* window = nullptr;
        // The assignment is intended: it hands the window out of the lambda, and the pointer, once
        // not null, ends the wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window = ActiveProgressWindow(main); }, 1000));
        EXPECT_EQ(window->windowTitle().toStdString(), ProgramTitle());
        // Busy: nothing to press but the close button, for the user and for a screen reader.
        EXPECT_FALSE(main.button.Handle()->isEnabled());
        EXPECT_TRUE(main.close.Handle()->isEnabled());
        // The change is shown with a decimal comma, three digits after it and a two-digit
        // exponent: 0.00125 is 1.25 times ten to the power -3, hence 1,250E-03.
        EXPECT_EQ(Texts(*window),
                  (QStringList{"Количество итераций=3000", "Наибольшее изменение=1,250E-03"}));
        EXPECT_EQ(Buttons(*window), QStringList{"Отмена"});
        const QSize size = window->size();

        EXPECT_TRUE(watch.Step(1'000'000, 12.5L));
        EXPECT_EQ(Texts(*window),
                  (QStringList{"Количество итераций=1000000", "Наибольшее изменение=1,250E+01"}));
        // The count has grown from four digits to seven, yet the window must not change its size
        // under the user's eyes.
        EXPECT_EQ(window->size(), size);

        // The click meets a disabled button. The Step after it handles events before the clicks
        // are counted, so a click kept for later would be noticed.
        ClickAsTheUser(main.button.Handle());
        EXPECT_TRUE(watch.Step(1'001'000, 1));
        EXPECT_EQ(main.clicks, 0);
    }
    // The watch went with the block above. The whole 100 ms must pass without a progress window,
    // then the button has to be enabled and focused again.
    EXPECT_FALSE(QTest::qWaitFor([&main] { return ActiveProgressWindow(main); }, 100));
    EXPECT_TRUE(main.button.Handle()->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&main] { return main.button.Focused(); }, 1000));
}

// What a screen reader reads of the labels: their names once they have one of their own.
QStringList ReadNames(const QWidget& window) {
    QStringList names;
    for (QLabel* label : window.findChildren<QLabel*>())
        names << QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    return names;
}

// The window tells what it is and how to stop it; its figures reach a screen reader no more
// often than the interval lets them, however often they are drawn.
TEST(ProgressWatch, ScreenReadersHearWhatItIsAndTheFiguresNowAndThen) {
    MainWindow main;
    AccessibleEvents events;
    // The last argument is the interval between announcements. At an hour, only the first report
    // reaches the accessible names, while the labels are redrawn up to the last one: 1000 is read
    // and 200000 is shown.
    TProgressWatch watch(main.form, Count, 0ms, 1h);
    for (int sweeps = 1000; sweeps <= 200'000; sweeps += 1000) ASSERT_TRUE(watch.Step(sweeps, 1));
    QWidget* window = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return window = ActiveProgressWindow(main); }, 1000));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->text(QAccessible::Name),
              "Идёт решение системы. Остановить: Отмена или Escape.");
    EXPECT_EQ(Texts(*window).first(), "Количество итераций=200000");
    EXPECT_EQ(ReadNames(*window).first(), "Количество итераций=1000");
    int figureNotices = 0;
    // Other widgets may change their names too, so only notices from static texts, the role of the
    // labels, are counted.
    for (const TAccessibleNotice& notice : events.Of(QAccessible::NameChanged))
        figureNotices += notice.role == QAccessible::StaticText ? 1 : 0;
    EXPECT_LE(figureNotices, 2) << "the two figures at most once each";
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name), "Отмена");
}

// Other work than a solve says what it is in its own words and shows its own two lines.
TEST(ProgressWatch, WatchingOtherWorkTellsItsOwnWordsAndLines) {
    MainWindow main;
    // A string in place of Count gives the window its accessible name, and Tell supplies both
    // lines where Step would format figures.
    TProgressWatch watch(main.form, std::string("Составляется отчёт."), 0ms, 0ms);
    for (int page = 1; page <= 50; ++page)
        ASSERT_TRUE(watch.Tell("Отчёт", "Страница " + std::to_string(page)));
    QWidget* window = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return window = ActiveProgressWindow(main); }, 1000));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->text(QAccessible::Name),
              "Составляется отчёт.");
    EXPECT_EQ(Texts(*window), (QStringList{"Отчёт", "Страница 50"}));
    EXPECT_FALSE(main.button.Handle()->isEnabled()) << "the form is busy meanwhile";
}

TEST(ProgressWatch, ScreenReadersHearEachFigureWhenTheIntervalHasPassed) {
    MainWindow main;
    // With no interval between announcements, the names must match the drawn texts after each
    // report.
    TProgressWatch watch(main.form, Count, 0ms, 0ms);
    ASSERT_TRUE(watch.Step(1000, 1));
    QWidget* window = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return window = ActiveProgressWindow(main); }, 1000));
    ASSERT_TRUE(watch.Step(2000, 0.5L));
    EXPECT_EQ(ReadNames(*window), Texts(*window));
}

TEST(ProgressWatch, TheCancelButtonEscapeAndTheCloseBoxCancelWhileStepsGoOn) {
    // The two key cases go to whichever widget has the focus, so they also need the progress
    // window to have put it on a widget of its own.
    const struct {
        const char* how;
        std::function<void(QWidget* window)> cancel;
    } cases[] = {
        {"click", [](QWidget* window) { ClickAsTheUser(window->findChild<QPushButton*>()); }},
        {"Enter on the button",
         [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"Escape", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"close box", [](QWidget* window) { window->close(); }},
    };
    for (const auto& c : cases) {
        MainWindow main;
        TProgressWatch watch(main.form, Count, 0ms);
        // Acts from the events that Step handles, once the progress window has the focus.
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&user, &c, &main] {
            QWidget* window = ActiveProgressWindow(main);
            if (window == nullptr) return;
            // Stopped before acting, so that the timer cannot cancel a second time if the action
            // handles events itself.
            user.stop();
            c.cancel(window);
        });
        user.start(5);
        bool cancelled = false;
        // The bound of 5000 steps, each at least 1 ms long, makes a cancel that never arrives fail
        // after some five seconds instead of looping forever.
        for (int sweeps = 1000; sweeps <= 5'000'000 && !cancelled; sweeps += 1000) {
            QThread::usleep(1000);
            cancelled = !watch.Step(sweeps, 1);
        }
        EXPECT_TRUE(cancelled) << c.how;
        // Neither the click nor the keys may reach the button of the form behind.
        EXPECT_EQ(main.clicks, 0) << c.how;
    }
}

// The iteration runs inside a click handler, as the solve command does.
TEST(ProgressWatch, ARequestToCloseTheFormStopsTheStepsAndTheFormClosesOnceTheHandlerHasEnded) {
    MainWindow main;
    bool stopped = false;
    bool visibleAtTheEnd = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (ActiveProgressWindow(main) == nullptr) return;
        user.stop();
        // Called from within a Step, while the handler is still running: the form may only note
        // the request, and Step answers false.
        main.form.Close();
    });
    user.start(5);
    RunHandler([&] {
        TProgressWatch watch(main.form, Count, 0ms);
        for (int sweeps = 1000; sweeps <= 5'000'000 && !stopped; sweeps += 1000) {
            QThread::usleep(1000);
            stopped = !watch.Step(sweeps, 1);
        }
        // Read inside the handler, where the form must still be there for the code that follows
        // the loop.
        visibleAtTheEnd = main.form.Handle()->isVisible();
    });
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(visibleAtTheEnd);
    EXPECT_FALSE(main.form.Handle()->isVisible());
    // The request must not outlast the closing it led to.
    EXPECT_FALSE(CloseRequested());
}

}  // namespace
