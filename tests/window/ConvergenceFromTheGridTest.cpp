// The convergence window as the user reaches it: from the solution grid's menu after a solve.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <functional>
#include <utility>

#include "system/SystemFile.hpp"
#include "tests/support/MenuWatcher.hpp"
#include "tests/window/HalvingFigures.hpp"
#include "tests/window/WindowFixture.hpp"
#include "ui/ProgramTitle.hpp"
#include "ui/Settings.hpp"
#include "ui/grid/GridView.hpp"

namespace {

const QString Copy = "Копировать";
const QString Plot = "График сходимости";
const QString FullCopy = "Копировать с полной точностью";
const QString Report = "Отчёт…";
const QString SaveReport = "Сохранить отчёт в PDF…";
const QString Author = "Данные для отчёта…";
const QString Help = "Справка";

class ConvergenceFromTheGrid : public Window {
  protected:
    // The solution grid's menu on its first cell; chooses `choice` when given.
    QStringList SolutionMenu(const QString& choice = {}) {
        return SeenSolutionMenu(choice).captions;
    }
    SeenMenu SeenSolutionMenu(const QString& choice = {}) {
        auto* view = static_cast<GridView*>(form->StringGrid3.Handle());
        return WatchMenu(
            *form->Handle(), [view] { RightClickAt(view, view->ShownRect(0, 1).center()); },
            choice);
    }

    // The window that holds the plot, once made.
    static QWidget* PlotWindow() {
        for (QWidget* window : QApplication::topLevelWidgets())
            for (const QWidget* child : window->findChildren<QWidget*>())
                if (child->accessibleName() == Plot) return window;
        return nullptr;
    }

    // The figures stand on the plot's page, below it.
    static std::vector<std::string> Figures() {
        std::vector<std::string> texts;
        for (const QWidget* child : PlotWindow()->findChildren<QWidget*>())
            if (child->accessibleName() == Plot)
                for (const QLabel* label : child->parentWidget()->findChildren<QLabel*>())
                    texts.push_back(label->text().toStdString());
        return texts;
    }

    // A tab's page, brought to the front as the user does.
    static QWidget* Tab(const QString& name) {
        auto* tabs = PlotWindow()->findChild<QTabWidget*>();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == name) tabs->setCurrentIndex(i);
        return tabs->tabText(tabs->currentIndex()) == name ? tabs->currentWidget() : nullptr;
    }

    static QTableView* IterationsTable() { return Tab("Итерации")->findChild<QTableView*>(); }

    static std::vector<std::string> TableRow(int row) {
        const QAbstractItemModel* model = IterationsTable()->model();
        std::vector<std::string> texts;
        for (int column = 0; column < model->columnCount(); ++column)
            texts.push_back(model->index(row, column).data().toString().toStdString());
        return texts;
    }

    static std::vector<std::string> TableHeader() {
        const QAbstractItemModel* model = IterationsTable()->model();
        std::vector<std::string> texts;
        for (int column = 0; column < model->columnCount(); ++column)
            texts.push_back(model->headerData(column, Qt::Horizontal).toString().toStdString());
        return texts;
    }

    void SolveWithPrecision(const std::string& precision) {
        form->Edit2.SetText(precision);
        Solve();
    }
};

TEST_F(ConvergenceFromTheGrid, OpensAfterASolveAndFollowsTheNextOnes) {
    EXPECT_EQ(SolutionMenu(), (QStringList{Copy, Help}));  // nothing to show before a solve
    EXPECT_EQ(PlotWindow(), nullptr);

    UseOrder(2);
    EnterSystem({{"2", "1"}, {"1", "2"}}, {"0", "0"});
    SolveWithPrecision("0,001");
    ASSERT_EQ(Solution(), (std::vector<std::string>{"0,00024", "0,00024"}));
    EXPECT_EQ(SolutionMenu(Plot),
              (QStringList{Copy, FullCopy, Plot, Report, SaveReport, Author, Help}));
    ASSERT_NE(PlotWindow(), nullptr);
    EXPECT_TRUE(PlotWindow()->isVisible());
    EXPECT_EQ(PlotWindow()->windowTitle().toStdString(), "График сходимости — " + ProgramTitle());
    EXPECT_EQ(Figures(), HalvingFigures);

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
    EXPECT_EQ(SolutionMenu(),
              (QStringList{Copy, FullCopy, Plot, Report, SaveReport, Author, Help}));

    // A new system takes the solution and the plot off the menu, the report stays; the next solve
    // puts the plot back in its place, ahead of the report.
    dialogs.AnswerQuestions(true);
    form->FileCommands.NewItemClick();
    EXPECT_EQ(dialogs.TakeQuestions().size(), 1u);
    EXPECT_EQ(SolutionMenu(), (QStringList{Copy, Report, SaveReport, Author, Help}));
    EnterSystem({{"1", "1"}, {"1", "1"}}, {"3", "3"});
    SolveWithPrecision("0,000001");
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{Repeats(3)});
    EXPECT_EQ(SolutionMenu(), (QStringList{Copy, Plot, Report, SaveReport, Author, Help}));
}

// Whatever road brings another system into the window, the open convergence window says first
// that it shows the previous one, until the next solve shows that one.
TEST_F(ConvergenceFromTheGrid, SaysItShowsThePreviousSystemOnceAnotherTakesItsPlace) {
    QTemporaryDir folder;
    const std::string other = folder.filePath("b.tsv").toStdString();
    WriteSystemFile(other, {"0,1", {{"2", "3"}}});
    const std::vector<std::pair<const char*, std::function<void()>>> roads{
        {"Open", [&] { form->FileCommands.OpenSystem(other); }},
        {"New", [&] { form->FileCommands.NewItemClick(); }},
        {"Reorder",
         [&] {
             EnterSystem({{"1", "2"}, {"2", "1"}}, {"0", "0"});
             form->EquationCommands.ReorderItemClick();
         }},
    };
    dialogs.AnswerQuestions(true);
    for (const auto& [name, road] : roads) {
        SCOPED_TRACE(name);
        UseOrder(2);
        EnterSystem({{"2", "1"}, {"1", "2"}}, {"0", "0"});
        SolveWithPrecision("0,001");
        SolutionMenu(Plot);
        ASSERT_EQ(Figures(), HalvingFigures);
        road();
        dialogs.TakeQuestions();
        dialogs.TakeMessages();  // the new order, after a reorder
        std::vector<std::string> previous{SupersededText};
        previous.insert(previous.end(), HalvingFigures.begin(), HalvingFigures.end());
        EXPECT_EQ(Figures(), previous);
    }
    UseOrder(2);
    EnterSystem({{"2", "1"}, {"1", "2"}}, {"0", "0"});
    SolveWithPrecision("0,001");
    EXPECT_EQ(Figures(), HalvingFigures);
}

// 4x + y = 9, 2x + 5y = 13: the hand-worked table beside the plot, following the next solve.
TEST_F(ConvergenceFromTheGrid, TheTableOfIterationsFollowsEverySolve) {
    using Texts = std::vector<std::string>;
    UseOrder(2);
    EnterSystem({{"4", "1"}, {"2", "5"}}, {"9", "13"});
    SolveWithPrecision("0,001");
    SolutionMenu(Plot);
    ASSERT_NE(PlotWindow(), nullptr);
    EXPECT_EQ(TableHeader(), (Texts{"k", "x1", "x2", "max|Δx|"}));
    ASSERT_EQ(IterationsTable()->model()->rowCount(), 9);
    EXPECT_EQ(TableRow(0), (Texts{"0", "1,00000", "1,00000", ""}));
    EXPECT_EQ(TableRow(1), (Texts{"1", "2,00000", "2,20000", "1,200E+00"}));
    EXPECT_EQ(TableRow(2), (Texts{"2", "1,70000", "1,80000", "4,000E-01"}));
    EXPECT_EQ(TableRow(3), (Texts{"3", "1,80000", "1,92000", "1,200E-01"}));
    // The last row is what the solution grid shows.
    EXPECT_EQ(TableRow(8), (Texts{"8", Solution()[0], Solution()[1], "4,000E-04"}));

    SolveWithPrecision("0,00001");
    ASSERT_EQ(IterationsTable()->model()->rowCount(), 13);
    EXPECT_EQ(TableRow(12)[0], "12");
}

// The third tab works out the sweep picked, here the second, with the numbers put in.
TEST_F(ConvergenceFromTheGrid, TheWorkedSweepShowsTheSweepPicked) {
    UseOrder(2);
    EnterSystem({{"4", "1"}, {"2", "5"}}, {"9", "13"});
    SolveWithPrecision("0,001");
    SolutionMenu(Plot);
    ASSERT_NE(PlotWindow(), nullptr);
    QWidget* worked = Tab("Вычисления");
    ASSERT_NE(worked, nullptr);
    auto* text = worked->findChild<QTextBrowser*>();
    auto* sweep = worked->findChild<QComboBox*>();
    ASSERT_TRUE(text && sweep);
    EXPECT_EQ(sweep->count(), 8);
    EXPECT_EQ(sweep->currentText(), "1");
    EXPECT_TRUE(text->toPlainText().startsWith("Итерация 1\nx₁⁽¹⁾ = (b₁ − a₁₂·x₂⁽⁰⁾) / a₁₁\n"));
    sweep->setCurrentIndex(1);
    const QStringList lines = text->toPlainText().split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[2], "      = (9 − 1·2,20000) / 4");
    EXPECT_EQ(lines[3], "      = 1,70000");
    EXPECT_EQ(lines.back(), "4,000E-01 ≥ 0,001: продолжаем");

    // Копировать всё: the lines as text, and as HTML for a word processor.
    for (QPushButton* button : worked->findChildren<QPushButton*>())
        if (button->text() == "Копировать всё") button->click();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    EXPECT_EQ(copied->text(), text->toPlainText());
    EXPECT_TRUE(copied->hasHtml());
    EXPECT_TRUE(copied->html().contains("= (9 − 1·2,20000) / 4"));
}

// The menu shows the keys that run its commands anywhere in the window.
TEST_F(ConvergenceFromTheGrid, TheMenuShowsTheKeysOfTheReportAndTheHelp) {
    UseOrder(2);
    EnterSystem({{"4", "1"}, {"2", "5"}}, {"9", "13"});
    SolveWithPrecision("0,001");
    const SeenMenu menu = SeenSolutionMenu();
    EXPECT_EQ(menu.keys.value(Report), QKeySequence(QStringLiteral("Ctrl+P")).toString());
    EXPECT_EQ(menu.keys.value(Help), QKeySequence(QStringLiteral("F1")).toString());
    EXPECT_EQ(menu.keys.value(SaveReport), QString());
}

// F1 opens the help page, shipped inside the program, in a window of its own: a window read
// by its caption, its text with a caret the arrows move and a screen reader follows.
TEST_F(ConvergenceFromTheGrid, HelpOpensOnF1) {
    Press(Qt::Key_F1);
    QWidget* window = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&window] {
        window = QApplication::activeWindow();
        return window != nullptr && window->windowTitle().startsWith(Help);
    }));
    EXPECT_EQ(window->windowTitle().toStdString(), "Справка — " + ProgramTitle());
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), window->windowTitle());
    auto* help = window->findChild<QTextBrowser*>();
    EXPECT_TRUE(help->hasFocus());
    EXPECT_TRUE(help->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    for (const char* topic : {"Ввод по клавише Enter", "Вставка", "Файлы",
                              "Окно графика сходимости", "Отчёт", "С программой чтения с экрана"})
        EXPECT_TRUE(help->toPlainText().contains(QString::fromUtf8(topic))) << topic;
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(help)->textInterface();
    ASSERT_NE(text, nullptr);
    const int before = text->cursorPosition();
    Press(Qt::Key_Down);
    EXPECT_GT(text->cursorPosition(), before);  // the caret goes a line down
    Press(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

// Ctrl+P opens the print preview of the report; closing it ends the command.
TEST_F(ConvergenceFromTheGrid, CtrlPOpensThePrintPreview) {
    // Never asked yet who hands the report in: asked before the preview comes up.
    WriteSettingList("report/author", {});
    UseOrder(2);
    EnterSystem({{"4", "1"}, {"2", "5"}}, {"9", "13"});
    SolveWithPrecision("0,001");
    QString title;
    // A preview that never shows leaves the title empty, which the wait below reports.
    QTimer::singleShot(0, [&title] {
        (void)QTest::qWaitFor([&title] {
            // By class name: the test links no print support, which comes with the module.
            QWidget* preview = QApplication::activeModalWidget();
            if (preview && preview->inherits("QPrintPreviewDialog")) {
                title = preview->windowTitle();
                preview->close();
            }
            return !title.isEmpty();
        });
    });
    form->StringGrid3.SetFocus();
    Press(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&title] { return !title.isEmpty(); }));
    EXPECT_EQ(title.toStdString(), "Отчёт о решении системы — " + ProgramTitle());
    EXPECT_EQ(dialogs.TakeLinesAsked().size(), 1u);
}

}  // namespace
