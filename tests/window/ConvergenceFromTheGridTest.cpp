// The convergence window as the user reaches it: from the solution grid's menu after a solve.
#include <QApplication>
#include <QLabel>

#include "tests/support/MenuWatcher.hpp"
#include "tests/window/WindowFixture.hpp"
#include "ui/GridView.hpp"
#include "ui/ProgramTitle.hpp"

namespace {

const QString Copy = "Копировать";
const QString Plot = "График сходимости";
const QString FullCopy = "Копировать с полной точностью";

class ConvergenceFromTheGrid : public Window {
  protected:
    // The solution grid's menu on its first cell; chooses `choice` when given.
    QStringList SolutionMenu(const QString& choice = {}) {
        auto* view = static_cast<GridView*>(form->StringGrid3.Handle());
        return WatchMenu(
                   *form->Handle(), [view] { RightClickAt(view, view->ShownRect(0, 1).center()); },
                   choice)
            .captions;
    }

    // The window that holds the plot, once made.
    static QWidget* PlotWindow() {
        for (QWidget* window : QApplication::topLevelWidgets())
            for (const QWidget* child : window->findChildren<QWidget*>())
                if (child->accessibleName() == Plot) return window;
        return nullptr;
    }

    static std::vector<std::string> Figures() {
        std::vector<std::string> texts;
        for (const QLabel* label : PlotWindow()->findChildren<QLabel*>())
            texts.push_back(label->text().toStdString());
        return texts;
    }

    void SolveWithPrecision(const std::string& precision) {
        form->Edit2.SetText(precision);
        Solve();
    }
};

// x(k) = (−1/2)^k·(1, 1): the largest change 3·2^−k halves every sweep.
TEST_F(ConvergenceFromTheGrid, OpensAfterASolveAndFollowsTheNextOnes) {
    EXPECT_EQ(SolutionMenu(), QStringList{Copy});  // nothing to show before a solve
    EXPECT_EQ(PlotWindow(), nullptr);

    UseOrder(2);
    EnterSystem({{"2", "1"}, {"1", "2"}}, {"0", "0"});
    SolveWithPrecision("0,001");
    ASSERT_EQ(Solution(), (std::vector<std::string>{"0,00024", "0,00024"}));
    EXPECT_EQ(SolutionMenu(Plot), (QStringList{Copy, FullCopy, Plot}));
    ASSERT_NE(PlotWindow(), nullptr);
    EXPECT_TRUE(PlotWindow()->isVisible());
    EXPECT_EQ(PlotWindow()->windowTitle().toStdString(), ProgramTitle());
    EXPECT_EQ(Figures(), (std::vector<std::string>{
                             "Заданная точность достигнута.",
                             "Количество итераций=12",
                             "Точность=1,000E-03",
                             "Наибольшее изменение на последней итерации=7,324E-04",
                             "Скорость сходимости q (изменение за итерацию умножается на q, "
                             "итерации 6–12)=0,50000",
                             "Оценка погрешности (приближённо, q/(1−q)·изменение)=7,324E-04",
                             "Невязка max|A·x−B| (в 80 битах)=7,324E-04",
                         }));

    SolveWithPrecision("0,000001");
    EXPECT_EQ(Figures()[1], "Количество итераций=22");

    // x = (1, 1) and the sweep that follows come back in turns: the window says so, while the
    // solution grid keeps the last solution.
    EnterSystem({{"1", "1"}, {"1", "1"}}, {"3", "3"});
    Solve();
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{Repeats(3)});
    EXPECT_EQ(Solution(), (std::vector<std::string>{"0,00000", "0,00000"}));
    const std::vector<std::string> figures = Figures();
    EXPECT_EQ(figures.front(), "Итерации повторяются, заданная точность не может быть достигнута!");
    EXPECT_EQ(figures[1], "Количество итераций=3");
    EXPECT_EQ(figures.back(),
              "Здесь x — приближение последней итерации, в таблицу решения оно не записано.");
    EXPECT_EQ(form->Label5.Caption(), Count(22));
}

}  // namespace
