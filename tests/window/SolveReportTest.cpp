// The report saved as PDF from the window, read back with poppler's tools: every section, the
// answer, A4 pages, a table that runs onto the next page with its header again, the plot in
// lines rather than a picture, every number whole, every page inside its margins, the lines on
// who hands it in, and a long run's report under a progress window that Отмена stops.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "system/SystemFile.hpp"
#include "tests/support/FileChooser.hpp"
#include "tests/support/MenuWatcher.hpp"
#include "tests/window/LongSolve.hpp"
#include "tests/window/WindowFixture.hpp"
#include "ui/Settings.hpp"
#include "window/ConvergenceReport.hpp"
#include "window/ReportAuthor.hpp"

namespace {

// A tool's standard output; the test fails when it cannot run.
QString Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    EXPECT_EQ(0, process.exitCode())
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page, laid out as printed.
QStringList Pages(const QString& pdf) {
    QStringList pages = Output("pdftotext", {"-layout", pdf, "-"}).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.pop_back();
    return pages;
}

const QStringList Sections{"Дата: ",
                           "1. Система A·x = B",
                           "2. Условие сходимости: преобладание диагонали по столбцам",
                           "3. Первая итерация, k = 1",
                           "4. Таблица итераций",
                           "5. График сходимости",
                           "6. Окончание решения и оценки",
                           "Заданная точность достигнута.",
                           "7. Ответ"};

// The lines on who hands the report in as never asked for.
void ForgetReportAuthor() {
    WriteSettingList("report/author", {});
}

// Saved through the menu command, into a file the test names.
void SaveReportAs(TForm1& form, const QString& pdf) {
    FileChooser chooser;
    chooser.Choose(pdf.toStdString());
    form.ReportCommands.SaveReportItemClick();
    EXPECT_EQ(chooser.TakeAsked().size(), 1u);
}

class SolveReport : public Window {
  protected:
    // Nobody is asked who hands the report in unless a case asks for it.
    void SetUp() override {
        KeepReportAuthor({});
        Window::SetUp();
    }

    // Order 12 with values of ten significant digits and a sign, wider than a column of an even
    // share of the page, solved: the diagonal dominates each column.
    void SolveTenDigitSystem(Rows& a, std::vector<std::string>& b) {
        const std::vector<std::string> small{"-0,0012345678", "0,0098765432", "-0,0055555551",
                                             "0,0031415926"};
        a.assign(12, std::vector<std::string>(12));
        b.clear();
        for (int i = 0; i < 12; ++i) {
            for (int j = 0; j < 12; ++j) a[i][j] = small[std::size_t(i + j) % small.size()];
            a[i][i] = i % 2 ? "100000000" : "-123456,7891";
            b.push_back(i % 3 ? "-98765,43219" : "1234567891");
        }
        UseOrder(12);
        EnterSystem(a, b);
        TypePrecision("0,001");
        Solve();
        EXPECT_TRUE(dialogs.TakeMessages().empty());
    }

    QString SaveReport() {
        const QString pdf = folder.filePath("отчёт.pdf");
        SaveReportAs(*form, pdf);
        return pdf;
    }

    // The system saved under `name`, opened and solved, and the PDF name the save dialog proposes.
    std::string ProposedReportName(const std::string& name) {
        const std::string path = folder.filePath(QString::fromStdString(name)).toStdString();
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
        WriteSystemFile(path, {"0,001", {{"4", "1", "9"}, {"2", "5", "13"}}});
        form->FileCommands.OpenSystem(path);
        Solve();
        EXPECT_TRUE(dialogs.TakeMessages().empty());
        FileChooser chooser;  // cancels
        form->ReportCommands.SaveReportItemClick();
        const auto asked = chooser.TakeAsked();
        if (asked.size() != 1) return {};
        return QDir(folder.path())
            .relativeFilePath(QString::fromStdString(asked[0].second))
            .toStdString();
    }

    static void ExpectA4(const QString& pdf, int leastPages) {
        const QString info = Output("pdfinfo", {pdf});
        EXPECT_TRUE(info.contains(
            QRegularExpression("Page size: +595(\\.\\d*)? x 84[12](\\.\\d*)? pts \\(A4\\)")))
            << info.toStdString();
        const QRegularExpressionMatch pages = QRegularExpression("Pages: +(\\d+)").match(info);
        ASSERT_TRUE(pages.hasMatch());
        EXPECT_GE(pages.captured(1).toInt(), leastPages);
        // The plot is drawn in lines: the file holds no picture.
        const QStringList images =
            Output("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(images.size(), 2) << images.join('\n').toStdString();  // the two header lines
    }

    QTemporaryDir folder{"/tmp/i36-XXXXXX"};
};

// 10x1 + x2 + x3 = 15, x1 + 10x2 + x3 = 24, x1 + x2 + 10x3 = 33: x = (1, 2, 3).
TEST_F(SolveReport, ForOrderThreeHoldsEverySectionAndTheAnswer) {
    UseOrder(3);
    EnterSystem({{"10", "1", "1"}, {"1", "10", "1"}, {"1", "1", "10"}}, {"15", "24", "33"});
    TypePrecision("0,000001");
    Solve();
    ASSERT_TRUE(dialogs.TakeMessages().empty());
    const QString pdf = SaveReport();
    ExpectA4(pdf, 1);
    const QString text = Pages(pdf).join('\n');
    for (const QString& section : Sections)
        EXPECT_TRUE(text.contains(section)) << section.toStdString();
    for (const char* line : {"x1 = 1,00000", "x2 = 2,00000", "x3 = 3,00000",
                             // the first sweep with the numbers put in
                             "x₁⁽¹⁾ = (b₁ − a₁₂·x₂⁽⁰⁾ − a₁₃·x₃⁽⁰⁾) / a₁₁",
                             "= (15 − 1·1,00000 − 1·1,00000) / 10", "= 1,30000",
                             // the check of the first column and the precision as typed
                             "0,000001",
                             // the window's index names: i the unknown, j the equation
                             "Строка j — уравнение j, столбец i — коэффициент при xᵢ"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
    EXPECT_TRUE(text.contains(QRegularExpression("1 +10 +> +2 +выполняется")));
    // Each answer with its own guaranteed bound, below the precision.
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(text.contains(
            QRegularExpression(QStringLiteral("x%1 = %1,00000 \\(\\|x%1 − x%1\\*\\| ≤ "
                                              "\\d,\\d{3}E-0[7-9]\\)")
                                   .arg(i))))
            << i << text.toStdString();
    EXPECT_TRUE(
        text.contains("Условие сходимости выполняется во всех столбцах строго: метод сходится."));
    EXPECT_FALSE(text.contains(QString::fromStdString(SupersededText)));
    EXPECT_TRUE(text.contains(QRegularExpression("\\bj +i=1 +i=2 +i=3 +B\\n")));
    EXPECT_FALSE(text.contains("Строка i")) << text.toStdString();
}

// The report names the file its system came from, and suggests a PDF beside it, also once
// another system has taken its place in the window; taking that back changes nothing.
TEST_F(SolveReport, NamesTheFileOfTheSystemSolvedAfterAnotherIsOpened) {
    const std::string solved = folder.filePath("a.tsv").toStdString();
    const std::string other = folder.filePath("b.tsv").toStdString();
    WriteSystemFile(solved, {"0,001", {{"4", "1", "9"}, {"2", "5", "13"}}});
    WriteSystemFile(other, {"0,1", {{"2", "3"}}});
    dialogs.AnswerQuestions(true);
    form->FileCommands.OpenSystem(solved);
    Solve();
    ASSERT_TRUE(dialogs.TakeMessages().empty());
    form->FileCommands.OpenSystem(other);
    EXPECT_EQ(dialogs.TakeQuestions().size(), 1u);
    ASSERT_EQ(form->Caption(), "Form1 — b.tsv");
    const auto expectReportOfTheSolved = [&] {
        const QString pdf = folder.filePath("отчёт.pdf");
        FileChooser chooser;
        chooser.Choose(pdf.toStdString());
        form->ReportCommands.SaveReportItemClick();
        const std::string suggested = folder.filePath("a.pdf").toStdString();
        EXPECT_EQ(chooser.TakeAsked(), (std::vector<std::pair<TFileDialogKind, std::string>>{
                                           {TFileDialogKind::Report, suggested}}));
        const QString text = Pages(pdf).join('\n');
        EXPECT_TRUE(text.contains(QString::fromStdString("Файл: " + solved))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromStdString(SupersededText)));
        EXPECT_FALSE(text.contains("b.tsv"));
    };
    expectReportOfTheSolved();
    for (const char* step : {"Отменить", "Вернуть"}) {
        form->StringGrid1.SetFocus();
        WatchMenu(
            *form->Handle(), [] { Press(Qt::Key_Menu); }, step);
        expectReportOfTheSolved();
    }
}

// Order 50: A in blocks of ten columns, its first block running onto the next page with its
// header repeated, the table of iterations in blocks, and all fifty answers.
TEST_F(SolveReport, ForOrderFiftyFitsThePageAndRepeatsTheHeaderOfABrokenTable) {
    UseOrder(50);
    // 100 on the diagonal, 1 elsewhere, bi = 99i + 1275: x = (1, 2, …, 50).
    Rows a(50, std::vector<std::string>(50, "1"));
    std::vector<std::string> b;
    for (int i = 1; i <= 50; ++i) {
        a[std::size_t(i - 1)][std::size_t(i - 1)] = "100";
        b.push_back(std::to_string(99 * i + 1275));
    }
    EnterSystem(a, b);
    TypePrecision("0,000000001");
    Solve();
    ASSERT_TRUE(dialogs.TakeMessages().empty());
    const QString pdf = SaveReport();
    ExpectA4(pdf, 3);
    const QStringList pages = Pages(pdf);
    const QString text = pages.join('\n');
    for (const QString& section : Sections)
        EXPECT_TRUE(text.contains(section)) << section.toStdString();
    for (int i = 1; i <= 50; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("x%1 = %1,00000").arg(i))) << i;
    EXPECT_TRUE(text.contains("… (46 слагаемых) …"));
    // The first block's header again over its rows that ran onto the next page: a header line
    // followed by a row other than the first.
    const QRegularExpression continued("\\bj +i=1 +i=2 +i=3 [^\\n]*\\n *(\\d+) ");
    int repeated = 0;
    for (const QString& page : pages) {
        const QRegularExpressionMatch match = continued.match(page);
        if (match.hasMatch() && match.captured(1).toInt() > 1) ++repeated;
    }
    EXPECT_GE(repeated, 1) << pages.mid(0, 3).join("\n=====\n").toStdString();
}

// Where each column is an even share of the page, a ten-digit value breaks inside its cell and
// reads as two numbers: every value of A, B and the answer stands whole on its line.
TEST_F(SolveReport, PrintsEveryTenDigitValueOfAnOrderTwelveSystemWhole) {
    Rows a;
    std::vector<std::string> b;
    SolveTenDigitSystem(a, b);
    const QString text = Pages(SaveReport()).join('\n');
    std::vector<std::string> values = b;
    for (const auto& row : a) values.insert(values.end(), row.begin(), row.end());
    for (const std::string& value : values)
        EXPECT_TRUE(text.contains(QRegularExpression(
            "(^|\\s)" + QRegularExpression::escape(QString::fromStdString(value)) + "(\\s|$)")))
            << value;
    for (int i = 1; i <= 12; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("x%1 = ").arg(i) +
                                  QString::fromStdString(form->StringGrid3.Cells(0, i))))
            << i;
}

// No ink within 21 mm of the left and right edges, nor above the text's top, on any page: the
// tables of an order-12 system of long values and the plot keep the margins the text keeps.
TEST_F(SolveReport, KeepsThePlotAndEveryTableInsideTheMargins) {
    Rows a;
    std::vector<std::string> b;
    SolveTenDigitSystem(a, b);
    const QString pdf = SaveReport();
    constexpr int dpi = 72;
    const auto pixels = [](double millimetres) { return int(millimetres / 25.4 * dpi); };
    Output("pdftoppm", {"-r", QString::number(dpi), "-gray", "-png", pdf, folder.filePath("page")});
    const QStringList pages = QDir(folder.path()).entryList({"page*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(pages.size(), Pages(pdf).size());
    for (const QString& name : pages) {
        const QImage page(folder.filePath(name));
        ASSERT_FALSE(page.isNull()) << name.toStdString();
        // The ink's bounding box.
        int left = page.width(), right = -1, top = page.height();
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 160) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                }
        ASSERT_GE(right, 0) << name.toStdString();
        EXPECT_GE(left, pixels(20)) << name.toStdString();
        EXPECT_LE(right, page.width() - pixels(20)) << name.toStdString();
        EXPECT_GE(top, pixels(20)) << name.toStdString();
    }
}

// The program's own r3v5.jacobi.tsv proposes r3v5.pdf; other names lose their one extension.
TEST_F(SolveReport, ProposesThePdfBesideTheSystemWithoutItsExtension) {
    dialogs.AnswerQuestions(true);
    for (const auto& [system, proposed] :
         {std::pair{"r3v5.jacobi.tsv", "r3v5.pdf"}, std::pair{"plain.tsv", "plain.pdf"},
          std::pair{"sheet.csv", "sheet.pdf"}, std::pair{"no-extension", "no-extension.pdf"},
          std::pair{"v1.2/system", "v1.2/system.pdf"}, std::pair{"a.jacobi", "a.pdf"}}) {
        EXPECT_EQ(ProposedReportName(system), proposed) << system;
        dialogs.TakeQuestions();
    }
}

// Asked before the first report, remembered for every report after, changed from the menu.
TEST_F(SolveReport, AsksWhoHandsItInOnceAndPrintsTheLinesGiven) {
    ForgetReportAuthor();
    UseOrder(2);
    EnterSystem({{"4", "1"}, {"2", "5"}}, {"9", "13"});
    TypePrecision("0,001");
    Solve();
    ASSERT_TRUE(dialogs.TakeMessages().empty());
    dialogs.AnswerLines(std::vector<std::string>{"Иванова Анна", "", "7"});
    QString text = Pages(SaveReport()).join('\n');
    EXPECT_EQ(dialogs.TakeLinesAsked(), (std::vector<std::vector<std::string>>{{"", "", ""}}));
    EXPECT_TRUE(text.contains("Студент: Иванова Анна")) << text.toStdString();
    EXPECT_TRUE(text.contains("Вариант: 7"));
    EXPECT_FALSE(text.contains("Группа:"));

    text = Pages(SaveReport()).join('\n');
    EXPECT_TRUE(dialogs.TakeLinesAsked().empty());
    EXPECT_TRUE(text.contains("Студент: Иванова Анна"));

    dialogs.AnswerLines(std::vector<std::string>{"Иванова Анна", "ИВТ-21", "7"});
    form->ReportCommands.AuthorItemClick();
    EXPECT_EQ(dialogs.TakeLinesAsked(),
              (std::vector<std::vector<std::string>>{{"Иванова Анна", "", "7"}}));
    text = Pages(SaveReport()).join('\n');
    EXPECT_TRUE(text.contains("Группа: ИВТ-21")) << text.toStdString();

    // Declined before the first report: nothing printed, and not asked again.
    ForgetReportAuthor();
    dialogs.AnswerLines(std::nullopt);
    text = Pages(SaveReport()).join('\n');
    EXPECT_EQ(dialogs.TakeLinesAsked().size(), 1u);
    EXPECT_FALSE(text.contains("Студент:"));
    Pages(SaveReport());
    EXPECT_TRUE(dialogs.TakeLinesAsked().empty());
}

// A run of thousands of sweeps at order 50: its report is made under the progress window, which
// Отмена stops with no file written; made whole, its table is the first and last sweeps.
class LongReport : public LongSolve {
  protected:
    void SetUp() override {
        KeepReportAuthor({});
        LongSolve::SetUp();
        UseOrder(MaxOrder);
        EnterDriftingBlocks("1");
        // Cancelled once the progress window tells of a few thousand sweeps, so that the table
        // leaves some out.
        SolveActingMeanwhile([](QWidget* progress) {
            const QRegularExpressionMatch count =
                QRegularExpression("=(\\d+)$").match(progress->findChild<QLabel*>()->text());
            if (!count.hasMatch() || count.captured(1).toInt() < 3000) return false;
            ClickAsTheUser(progress->findChild<QPushButton*>());
            return true;
        });
        ASSERT_EQ(dialogs.TakeMessages().size(), 1u);
        ASSERT_GE(IterCount, 3000);
    }

    QTemporaryDir folder{"/tmp/i44-XXXXXX"};
};

TEST_F(LongReport, IsStoppedByCancelInItsProgressWindowAndWritesNothing) {
    const QString pdf = folder.filePath("long.pdf");
    bool cancelled = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* progress = ActiveProgressWindow();
        if (progress == nullptr) return;
        user.stop();
        ClickAsTheUser(progress->findChild<QPushButton*>());
        cancelled = true;
    });
    user.start(1);
    SaveReportAs(*form, pdf);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(ActiveProgressWindow(), nullptr);
    EXPECT_TRUE(dialogs.TakeMessages().empty());
    EXPECT_TRUE(dialogs.TakeErrors().empty());
}

TEST_F(LongReport, PrintsTheFirstAndLastSweepsOfItsTableOnAFewPages) {
    const QString pdf = folder.filePath("long.pdf");
    SaveReportAs(*form, pdf);
    const QStringList pages = Pages(pdf);
    // A thousand rows in eleven blocks took 191 pages.
    EXPECT_LE(pages.size(), 20);
    const QString text = pages.join('\n');
    EXPECT_TRUE(text.contains("не напечатано итераций:")) << text.toStdString();
    // The sheet's own gap and its last sweep are among the rows printed last.
    EXPECT_TRUE(text.contains(QRegularExpression("\\n *" + QString::number(IterCount) + " ")));
    EXPECT_TRUE(text.contains(QStringLiteral("пропущено итераций: %1").arg(IterCount - 1001)));
    EXPECT_TRUE(text.contains(QRegularExpression("\\n *1000 ")));
}

}  // namespace
