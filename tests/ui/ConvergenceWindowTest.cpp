// The convergence window beside a form: what it shows of a plot, when it refreshes, how it reads
// on a dark desktop, and that it goes with the form.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/DialogRecorder.hpp"
#include "tests/support/UserInput.hpp"
#include "ui/Application.hpp"
#include "ui/ConvergenceWindow.hpp"
#include "ui/ProgramTitle.hpp"
#include "ui/TForm.hpp"

namespace {

// Points() finds a series by its name, so these must match the names the window gives to its two
// lines.
const QString ChangeName = "Наибольшее изменение";
const QString PrecisionName = "Точность";

// The sweep becomes x and the logarithm of the change becomes y, the form in which the chart hands
// its points back.
QList<QPointF> AsPoints(const std::vector<std::pair<int, double>>& points) {
    QList<QPointF> list;
    for (const auto& [sweep, change] : points) list.append(QPointF(sweep, change));
    return list;
}

// A run that shrinks its change tenfold every `per` sweeps, sampled at `count` points.
std::vector<std::pair<int, double>> Falling(int count, int per) {
    // The change is kept as a decimal logarithm, so tenfold smaller is one less: Falling(3, 10)
    // gives (10, -1), (20, -2), (30, -3).
    std::vector<std::pair<int, double>> points;
    for (int i = 1; i <= count; ++i) points.emplace_back(i * per, -double(i));
    return points;
}

// Only the roles listed are set; the others keep the values of a default palette.
QPalette DarkPalette() {
    QPalette dark;
    for (const auto& [role, colour] : {std::pair{QPalette::Window, QColor(45, 45, 45)},
                                       {QPalette::WindowText, QColor(230, 230, 230)},
                                       {QPalette::Base, QColor(30, 30, 30)},
                                       {QPalette::Text, QColor(230, 230, 230)},
                                       {QPalette::Button, QColor(53, 53, 53)},
                                       {QPalette::ButtonText, QColor(230, 230, 230)}})
        dark.setColor(role, colour);
    return dark;
}

// Shows a form and holds a convergence window for it, then looks at that window from outside,
// through the widgets Qt knows. The window object is declared after the form it refers to, so it
// is destroyed first. View(), Chart(), Points(), Axis() and Figures() all go through Window() and
// may be called only once a window has been made.
class ConvergenceWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        form_.SetBounds(40, 40, 300, 200);
        form_.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.Handle()));
    }

    // The window, once made.
    static QWidget* Window() {
        // Hidden windows are in this list too, so a closed convergence window is still found and
        // its chart can still be read. Null means that none exists, not that none is visible.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->findChild<QChartView*>() != nullptr) return window;
        return nullptr;
    }
    static QChartView* View() { return Window()->findChild<QChartView*>(); }
    static QChart* Chart() { return View()->chart(); }
    static QList<QPointF> Points(const QString& name) {
        for (QAbstractSeries* series : Chart()->series())
            if (series->name() == name) return static_cast<QLineSeries*>(series)->points();
        // Records a failure without stopping the test; the empty list then fails the caller's
        // comparison as well.
        ADD_FAILURE() << "no series " << name.toStdString();
        return {};
    }
    static QValueAxis* Axis(Qt::Orientation orientation) {
        // Null if the chart has no axis in that direction or if it is not a value axis.
        return qobject_cast<QValueAxis*>(Chart()->axes(orientation).value(0));
    }
    // The figures stand on the plot's page, below it.
    static QStringList Figures() {
        QStringList texts;
        for (const QLabel* label : View()->parentWidget()->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }

    TForm form_;
    TConvergenceWindow window_{form_};
};

TEST_F(ConvergenceWindowTest, ShowsTheHistoryThePrecisionAndTheFigures) {
    const TConvergenceReport report{{{{1, -0.5}, {2, -1}, {4, -2.25}}, 4, -3},
                                    {"Скорость сходимости=0,5", "Невязка=1,0E-5"},
                                    "Наибольшее изменение падает прямо",
                                    {}};
    EXPECT_EQ(Window(), nullptr);  // nothing is made before it is asked for
    window_.Show(report);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(window_.Visible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(Window()));
    EXPECT_EQ(Window()->windowTitle().toStdString(), "График сходимости — " + ProgramTitle());
    QAccessibleInterface* windowAccessible = QAccessible::queryAccessibleInterface(Window());
    EXPECT_EQ(windowAccessible->role(), QAccessible::Window);
    EXPECT_EQ(windowAccessible->text(QAccessible::Name), Window()->windowTitle());
    EXPECT_FALSE(Window()->isModal());
    // The window is not modal: the form stays usable beside it.
    EXPECT_TRUE(form_.Handle()->isEnabled());

    EXPECT_EQ(Points(ChangeName), AsPoints(report.Plot.Points));
    // The precision is drawn as a level line of two points, from sweep 0 to the last sweep, here
    // 4, at the height -3.
    EXPECT_EQ(Points(PrecisionName), (QList<QPointF>{{0, -3}, {4, -3}}));
    EXPECT_EQ(Axis(Qt::Horizontal)->titleText(), "Итерация");
    // On two lines where the plot is low (see TheAxisTitlesAreNeverCut).
    EXPECT_EQ(Axis(Qt::Vertical)->titleText().replace("<br>", " "), "lg наибольшего изменения");
    EXPECT_EQ(Figures(), (QStringList{"Скорость сходимости=0,5", "Невязка=1,0E-5"}));
    for (const QLabel* label : View()->parentWidget()->findChildren<QLabel*>())
        EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse);

    QAccessibleInterface* plotAccessible = QAccessible::queryAccessibleInterface(View());
    EXPECT_EQ(plotAccessible->text(QAccessible::Name), "График сходимости");
    EXPECT_EQ(plotAccessible->text(QAccessible::Description), "Наибольшее изменение падает прямо");

    // No larger than the plot at its readable size and the figures whole need.
    EXPECT_EQ(Window()->width(), Window()->sizeHint().width());
    EXPECT_NEAR(View()->height(), View()->sizeHint().height(), 4);
    for (const QLabel* label : View()->parentWidget()->findChildren<QLabel*>())
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    // The width is not fixed: the user can still resize the window.
    EXPECT_LT(Window()->minimumSize().width(), Window()->maximumSize().width());
    // The window may overlap the form but must not cover it entirely.
    EXPECT_FALSE(Window()->frameGeometry().contains(form_.Handle()->frameGeometry()));
}

// Tab goes from the chart through every figure, which a screen reader then reads.
TEST_F(ConvergenceWindowTest, TabReachesEachFigure) {
    window_.Show({{{{1, -1}}, 1, -3}, {"один", "два"}, "Наибольшее изменение", {}});
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    // The walk starts on the chart, so two presses of Tab should land on the two figures in turn.
    View()->setFocus();
    QStringList reached;
    for (int i = 0; i < 2; ++i) {
        Press(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        reached << QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name);
    }
    EXPECT_EQ(reached, (QStringList{"один", "два"}));
}

// Both axes hold what is drawn with a little room to spare, and the sweeps are whole numbers.
TEST_F(ConvergenceWindowTest, TheAxesCoverThePointsAndThePrecision) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, double>> points;
        int sweeps;
        double precision;
    };
    const Case cases[] = {
        {"falling below the precision", {{1, 0}, {2, -1}, {3, -3.5}}, 3, -3},
        {"one point on the precision", {{1, -2}}, 1, -2},
        {"all on one level above it", {{1, -1}, {2, -1}, {3, -1}}, 3, -4},
        {"the precision above them", {{1, -5}, {2, -6}}, 7, -2},
        {"no point", {}, 1, -3},
        {"a thinned million sweeps", Falling(4097, 244), 1'000'000, -4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same window serves every case, so each Show must replace the points of the one
        // before.
        window_.Show({{c.points, c.sweeps, c.precision}, {}, "", {}});
        EXPECT_EQ(Points(ChangeName).size(), qsizetype(c.points.size()));

        // Starting from the precision puts it in the range, and gives the case with no point a
        // range at all: -3 to -3.
        double low = c.precision;
        double high = c.precision;
        for (const auto& point : c.points) {
            low = std::min(low, point.second);
            high = std::max(high, point.second);
        }
        const QValueAxis* change = Axis(Qt::Vertical);
        EXPECT_LT(change->min(), low);
        EXPECT_GT(change->max(), high);
        // The room to spare is bounded. In the first case the values run from -3.5 to 0, so the
        // axis may span at most 1.2 * 3.5 + 1 = 5.2. With a single level the range is 0, and the
        // added 1 leaves space for an axis that still has some height.
        EXPECT_LE(change->max() - change->min(), 1.2 * (high - low) + 1);

        const QValueAxis* sweep = Axis(Qt::Horizontal);
        EXPECT_EQ(sweep->min(), 0);
        // The axis ends at the sweeps made, not at the last point: in the fourth case the points
        // stop at 2 and the axis must reach 7.
        EXPECT_EQ(sweep->max(), c.sweeps);
        EXPECT_EQ(sweep->tickType(), QValueAxis::TicksDynamic);
        EXPECT_EQ(sweep->tickInterval(), std::round(sweep->tickInterval()));
        EXPECT_GE(sweep->tickInterval(), 1);
        // At most ten steps, so that labels do not crowd: for a million sweeps the interval must
        // be at least 100 000.
        EXPECT_LE(c.sweeps / sweep->tickInterval(), 10);
    }
}

// The labels as drawn: whole sweeps, and as many decimals as the steps need, written with the
// user's decimal comma and digit grouping (whose non-breaking spaces read as plain ones).
TEST_F(ConvergenceWindowTest, TheAxesAreLabelledAsTheUserWritesNumbers) {
    struct Case {
        const char* what;
        TConvergencePlot plot;
        QStringList labels;
    };
    // The narrow band is stepped by 0.05, so its labels need two decimals, and -1.3 is written
    // "-1,30" like its neighbours. The last case has points up to 4097 * 244 = 999 668, just short
    // of the million its axis must be labelled with.
    const Case cases[] = {
        {"whole steps", {Falling(30, 1), 30, -20}, {"0", "5", "10", "30", "-5", "-30"}},
        {"a narrow band",
         {{{1, -1.1}, {2, -1.3}}, 2, -1.2},
         {"0", "1", "2", "-1,30", "-1,25", "-1,10"}},
        {"a million sweeps",
         {Falling(4097, 244), 1'000'000, -4000},
         {"0", "200 000", "1 000 000", "-4 000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window_.Show({c.plot, {}, "", {}});
        // Gives the chart a chance to lay out and draw its labels before they are collected from
        // the scene.
        QApplication::processEvents();
        QStringList shown;
        for (const QGraphicsItem* item : View()->scene()->items())
            if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item))
                shown << text->toPlainText();
        // Only these labels are required; the scene also holds titles and other labels, which are
        // not compared.
        for (const QString& label : c.labels)
            EXPECT_TRUE(shown.contains(label))
                << label.toStdString() << " not among " << shown.join(' ').toStdString();
    }
}

// The axis titles are never cut: the level's title takes two lines where the plot is low, and
// the plot grows where even two would not fit.
TEST_F(ConvergenceWindowTest, TheAxisTitlesAreNeverCut) {
    window_.Show({{Falling(30, 1), 30, -20}, {"число"}, "", {}});
    // Zero stands for the height the window opens with; 200 asks for a low window and 1000 for a
    // tall one.
    for (const int height : {0, 200, 1000}) {
        SCOPED_TRACE(height);
        if (height > 0) Window()->resize(Window()->width(), height);
        QApplication::processEvents();
        QString level;
        QString sweeps;
        for (const QGraphicsItem* item : View()->scene()->items()) {
            const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            if (text == nullptr || !text->isVisible()) continue;
            const QString plain = text->toPlainText();
            // Titles are recognised by how they begin, so one cut at its end is still found and
            // then fails the comparison with the full text.
            if (plain.startsWith("lg")) level = plain;
            if (plain.startsWith("Итер")) sweeps = plain;
        }
        // simplified() turns a line break into a space, so the title passes on one line or on two.
        EXPECT_EQ(level.simplified(), "lg наибольшего изменения");
        EXPECT_EQ(sweeps, "Итерация");
    }
}

TEST_F(ConvergenceWindowTest, UpdateRefreshesTheWindowOnlyWhileItIsOpen) {
    const TConvergenceReport first{{{{1, -1}}, 1, -3}, {"один", "два"}, "первый", {}};
    const TConvergenceReport second{
        {{{1, -1}, {2, -2}}, 2, -3}, {"один", "два", "три"}, "второй", {}};
    const TConvergenceReport third{
        {{{1, -0.5}, {2, -1}, {3, -1.5}}, 3, -1}, {"только"}, "третий", {}};
    // Before the first Show an update must not make the window.
    window_.Update(first);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(window_.Visible());

    window_.Show(first);
    window_.Update(second);
    EXPECT_EQ(Points(ChangeName), AsPoints(second.Plot.Points));
    // The number of figures changes from two to three here and to one at the end, so labels must
    // be added and removed as well as rewritten.
    EXPECT_EQ(Figures(), (QStringList{"один", "два", "три"}));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(View())->text(QAccessible::Description),
              "второй");

    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    Press(Qt::Key_Escape);
    EXPECT_FALSE(window_.Visible());
    window_.Update(third);
    // The closed window still exists and keeps the second report: the update did not touch its
    // chart.
    EXPECT_EQ(Points(ChangeName), AsPoints(second.Plot.Points));

    // Show opens the closed window again, and with the report given now.
    window_.Show(third);
    EXPECT_TRUE(window_.Visible());
    EXPECT_EQ(Points(ChangeName), AsPoints(third.Plot.Points));
    EXPECT_EQ(Figures(), QStringList{"только"});
}

// Made under a dark palette, and following the palette while open.
TEST_F(ConvergenceWindowTest, TheChartReadsOnDarkAndLightDesktops) {
    // The palette belongs to the whole application, so it is put back at the end for the tests
    // that follow.
    const QPalette before = QApplication::palette();
    const QPalette light = before;
    const QPalette dark = DarkPalette();
    const struct {
        const char* what;
        const QPalette& palette;
        bool dark;
    } cases[] = {{"dark", dark, true}, {"light", light, false}, {"dark again", dark, true}};
    // The window is never closed between passes: the first one makes it under the dark palette,
    // and the later two check that it follows a change.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QApplication::setPalette(c.palette);
        QApplication::processEvents();  // the open window learns of it from the event loop
        window_.Show({{Falling(30, 1), 30, -20}, {"число"}, "", {}});
        const QImage image = View()->grab().toImage();
        // A pixel near the corner shows the background as painted. Lightness runs from 0 to 255:
        // the dark palette's backgrounds lie at 30 to 53 and its texts at 230, well to either side
        // of the limits 100 and 150.
        const int background = image.pixelColor(3, 3).lightness();
        const int text = Axis(Qt::Vertical)->labelsBrush().color().lightness();
        EXPECT_EQ(background < 100, c.dark) << background;
        EXPECT_EQ(text > 150, c.dark) << text;
        EXPECT_EQ(Chart()->titleBrush().color().lightness() > 150, c.dark);
        EXPECT_EQ(Window()->findChild<QLabel*>()->palette().color(QPalette::WindowText),
                  c.palette.color(QPalette::WindowText));
    }
    QApplication::setPalette(before);
    QApplication::processEvents();
}

TEST_F(ConvergenceWindowTest, ClosingTheFormClosesTheWindow) {
    window_.Show({{{{1, -1}}, 1, -3}, {}, "", {}});
    ASSERT_TRUE(window_.Visible());
    form_.Close();
    EXPECT_FALSE(window_.Visible());
}

// Qt quits when its last window closes; an open convergence window must not keep the program
// running after its form has gone.
TEST_F(ConvergenceWindowTest, TheProgramEndsWithTheFormWhileTheWindowIsOpen) {
    window_.Show({{{{1, -1}}, 1, -3}, {}, "", {}});
    bool ended = true;
    // A timer of zero fires once the event loop runs, so the form closes inside exec(), where
    // closing the last window can end the program.
    QTimer::singleShot(0, [this] { form_.Close(); });
    QTimer stillRunning;  // gone with the test, fired or not
    stillRunning.setSingleShot(true);
    // If the loop is still running after five seconds, this ends it and marks the failure;
    // otherwise the test would hang.
    QObject::connect(&stillRunning, &QTimer::timeout, [&ended] {
        ended = false;
        QApplication::quit();
    });
    stillRunning.start(5000);
    QApplication::exec();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(window_.Visible());
}

}  // namespace

// Without its module the window is not there, the command says why, and the program goes on.
TEST_F(ConvergenceWindowTest, AMissingModuleIsReportedAndNothingElseHappens) {
    DialogRecorder dialogs;
    // The folder is set on the class, not on one window, so it stays changed for later windows
    // until it is set back.
    TConvergenceWindow::SetModuleFolder("/nonexistent");
    TConvergenceWindow elsewhere{form_};
    // RunCommand turns the failure to load into a dialog and returns false, so the exception does
    // not reach the test.
    EXPECT_FALSE(RunCommand([&] {
        elsewhere.Show(TConvergenceReport{{{{1, -1}}, 1, -2}, {}, "", {}});
    }));
    // Set back before the first ASSERT, which would leave the test early and pass the wrong folder
    // on to others.
    TConvergenceWindow::SetModuleFolder(CONVERGENCE_MODULE_FOLDER);
    const std::vector<std::string> errors = dialogs.TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    // Only the first line is compared, up to the carriage return; the path of the module is looked
    // for in the whole text.
    EXPECT_EQ(errors[0].substr(0, errors[0].find('\r')),
              "Не удалось загрузить окно графика сходимости");
    EXPECT_NE(errors[0].find("/nonexistent/jacobi-convergence.so"), std::string::npos) << errors[0];
    EXPECT_FALSE(elsewhere.Visible());
    EXPECT_EQ(Window(), nullptr);
    // The module found again, the next Show opens the window.
    EXPECT_TRUE(RunCommand([&] {
        // The same object is used again: a failed load must not be remembered.
        elsewhere.Show(TConvergenceReport{{{{1, -1}}, 1, -2}, {}, "", {}});
    }));
    EXPECT_TRUE(elsewhere.Visible());
}
