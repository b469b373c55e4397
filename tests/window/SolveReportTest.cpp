// The report saved as PDF from the window, read back with poppler's tools: every section, the
// answer, A4 pages, a table that runs onto the next page with its header again, and the plot in
// lines rather than a picture.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "system/SystemFile.hpp"
#include "tests/support/FileChooser.hpp"
#include "tests/support/MenuWatcher.hpp"
#include "tests/window/WindowFixture.hpp"
#include "window/ConvergenceReport.hpp"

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

class SolveReport : public Window {
  protected:
    // Saved through the menu command, into a file the test names.
    QString SaveReport() {
        const QString pdf = folder.filePath("отчёт.pdf");
        FileChooser chooser;
        chooser.Choose(pdf.toStdString());
        form->ReportCommands.SaveReportItemClick();
        EXPECT_EQ(chooser.TakeAsked().size(), 1u);
        return pdf;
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
                             "0,000001"})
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
    const QRegularExpression continued("\\bi +j=1 +j=2 +j=3 [^\\n]*j=10\\n *(\\d+) ");
    int repeated = 0;
    for (const QString& page : pages) {
        const QRegularExpressionMatch match = continued.match(page);
        if (match.hasMatch() && match.captured(1).toInt() > 1) ++repeated;
    }
    EXPECT_GE(repeated, 1) << pages.mid(0, 3).join("\n=====\n").toStdString();
}

}  // namespace
