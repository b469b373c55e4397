#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "tests/window/WindowFixture.hpp"

namespace {

class SmallScreen : public Window {};

QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

TEST_F(SmallScreen, TheWindowMovesOnlyAsFarAsNeededToFit) {
    ASSERT_EQ(Available(), QRect(0, 0, 960, 540));
    // Against the right and bottom edges, no further.
    EXPECT_EQ(form->Handle()->frameGeometry().bottomRight(), Available().bottomRight());
    EXPECT_EQ(form->Handle()->size(), QSize(830, 480));
    // Everything the user works with can be reached.
    const TControl* reachable[] = {&form->Button2, &form->BitBtn1, &form->Edit2,
                                   &form->StringGrid3};
    for (const TControl* control : reachable) {
        const QWidget* widget = control->Handle();
        const QRect onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        EXPECT_TRUE(Available().contains(onScreen)) << widget->metaObject()->className();
    }
}

// At twice the scale the convergence window still fits on the screen, plot and figures.
TEST_F(SmallScreen, TheConvergenceWindowFitsOnTheScreen) {
    TConvergenceReport report;
    report.Plot = {{{1, 0}, {2, -1}, {3, -2}}, 3, -3};
    for (int i = 0; i < 8; ++i)
        report.Figures.push_back(
            "Скорость сходимости q (изменение за итерацию умножается на q, "
            "итерации 2–3)=0,999997");
    form->ConvergenceWindow.Show(report);
    QWidget* shown = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != form->Handle() && window->isVisible() && !window->windowTitle().isEmpty())
            shown = window;
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    EXPECT_TRUE(Available().contains(shown->frameGeometry()));
    // Wider than on a roomy screen, as far as the figures then take few enough lines to leave
    // the plot its readable height; every figure whole.
    const QWidget* chart = nullptr;
    for (const QWidget* widget : shown->findChildren<QWidget*>())
        if (widget->inherits("QChartView")) chart = widget;
    ASSERT_NE(chart, nullptr);
    EXPECT_GE(chart->height(), chart->sizeHint().height());
    EXPECT_LT(shown->frameGeometry().width(), Available().width());
    for (const QLabel* label : shown->findChildren<QLabel*>())
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
}

}  // namespace
