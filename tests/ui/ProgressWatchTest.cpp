#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <functional>

#include "ProgramTitle.hpp"
#include "ProgressWatch.hpp"
#include "TButton.hpp"
#include "TForm.hpp"

// The tests call Step from a loop, as an iteration does; nothing else handles events meanwhile.
namespace {

using namespace std::chrono_literals;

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

// As the window system delivers a click, to the top-level window, where modality applies.
void ClickAsTheUser(QWidget* widget) {
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(top, widget->rect().center()));
}

// A form with a button that has the focus, standing for the main window.
struct MainWindow {
    MainWindow() {
        form.Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.Handle()));
        button.OnClick = [this] { ++clicks; };
        button.SetFocus();
    }
    TForm form;
    TButton button{form.Handle()};
    int clicks = 0;
};

TEST(ProgressWatch, AYoungIterationShowsNothingAndHandlesNoEvent) {
    MainWindow main;
    QTimer timer;
    bool timerRan = false;
    QObject::connect(&timer, &QTimer::timeout, [&timerRan] { timerRan = true; });
    timer.start(0);
    TProgressWatch watch(1h);
    for (int sweeps = 1000; sweeps <= 100'000; sweeps += 1000) {
        QThread::usleep(100);
        EXPECT_TRUE(watch.Step(sweeps, 1));
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(timerRan);
}

TEST(ProgressWatch, ShowsTheFiguresInAWindowModalToTheProgramUntilItGoes) {
    MainWindow main;
    {
        TProgressWatch watch(0ms);
        ASSERT_TRUE(watch.Step(3000, 0.00125L));
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle().toStdString(), ProgramTitle());
        EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(Texts(*window),
                  (QStringList{"Количество итераций=3000", "Наибольшее изменение=1,250E-03"}));
        EXPECT_EQ(Buttons(*window), QStringList{"Отмена"});
        const QSize size = window->size();

        EXPECT_TRUE(watch.Step(1'000'000, 12.5L));
        EXPECT_EQ(Texts(*window),
                  (QStringList{"Количество итераций=1000000", "Наибольшее изменение=1,250E+01"}));
        EXPECT_EQ(window->size(), size);

        ClickAsTheUser(main.button.Handle());
        EXPECT_TRUE(watch.Step(1'001'000, 1));
        EXPECT_EQ(main.clicks, 0);
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&main] { return main.button.Focused(); }, 1000));
}

TEST(ProgressWatch, TheCancelButtonEscapeAndTheCloseBoxCancelWhileStepsGoOn) {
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
        TProgressWatch watch(0ms);
        // Acts from the events that Step handles, once the progress window has the focus.
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&user, &c] {
            QWidget* window = QApplication::activeModalWidget();
            if (window == nullptr || !window->isActiveWindow()) return;
            user.stop();
            c.cancel(window);
        });
        user.start(5);
        bool cancelled = false;
        for (int sweeps = 1000; sweeps <= 5'000'000 && !cancelled; sweeps += 1000) {
            QThread::usleep(1000);
            cancelled = !watch.Step(sweeps, 1);
        }
        EXPECT_TRUE(cancelled) << c.how;
        EXPECT_EQ(main.clicks, 0) << c.how;
    }
}

TEST(ProgressWatch, TheLargestChangeIsWrittenWithFourDigitsAndTheSeparatorGiven) {
    const struct {
        long double change;
        char separator;
        const char* text;
    } cases[] = {
        {0, ',', "0,000E+00"},         {1, ',', "1,000E+00"},        {0.00125L, ',', "1,250E-03"},
        {123456, '.', "1.235E+05"},    {9.99951L, ',', "1,000E+01"}, {1e-4000L, ',', "1,000E-4000"},
        {1e4000L, ',', "1,000E+4000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LargestChangeText(c.change, c.separator), c.text) << double(c.change);
}

}  // namespace
