/*
 * Each test runs jacobi-solve as a child process and holds its exit status, standard output and
 * standard error against what the window does in this process, or against fixed texts. Systems
 * pass to the command through files in a temporary folder, and to the window through its grids or
 * by opening the same file. The decimal separator is shared state that a test sets before it
 * writes a file or types numbers, while the command takes its own from the locale it is started
 * under. Reports are compared as text extracted from both PDFs, and generated exercises as
 * formatted text.
 */
#include <sys/stat.h>
#include <QProcess>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/Convert.hpp"
#include "platform/DecimalSeparator.hpp"
#include "system/SystemFile.hpp"
#include "system/SystemFileFormat.hpp"
#include "tests/support/FileChooser.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/window/WindowFixture.hpp"
#include "window/ReportAuthor.hpp"

// jacobi-solve against the window's own solve on the same system: the same output, the same
// message word for word, the same bits.
namespace {

namespace fs = std::filesystem;

// What one run of the command left behind. A status of -1 stands for a run that did not end by
// itself, so a crash can never match an expected exit code.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program to its end and collects what it printed. The locale is set for the child alone,
// and the program can be replaced, which lets a shell start the command with arguments a QString
// cannot hold.
Outcome RunSolve(const QStringList& arguments, const char* locale, const std::string& input = {},
                 const QString& program = QStringLiteral(JACOBI_SOLVE)) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and the other LC_ variables, so the machine's own settings do not
    // choose the child's locale.
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    // Neither the display nor the choice of platform plugin is handed down, so the command has to
    // work where there is no window system.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.write(input.data(), qint64(input.size()));
    // Closing the channel gives the child an end of file after the input, even when the input is
    // empty; otherwise a command that reads standard input would wait for more.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// Turns a message of the window into what the command prints: carriage returns become newlines and
// one more newline ends the text, so "a\rb" becomes "a\nb\n".
std::string Lines(std::string text) {
    for (char& c : text)
        if (c == '\r') c = '\n';
    return text + "\n";
}

// An order-n system whose solution has digits in every place: a diagonal that dominates its
// column and off-diagonal thirds and sevenths.
TSystemTexts Dense(int n, const std::string& precision, char separator) {
    // For n = 7 and a comma the diagonal is 28,5, while the six other coefficients of a column add
    // up to at most 12 in absolute value, so the column test holds. The same margin holds at each
    // order, since 2(n - 1) is less than 4n.
    TSystemTexts texts{precision, {}};
    for (int i = 1; i <= n; ++i) {
        texts.Rows.emplace_back();
        for (int j = 1; j <= n; ++j) {
            // Off the diagonal the value depends on i + j: a(1, 2) has the sum 3, a multiple of
            // three, and is -2; a(1, 3) has the sum 4 and is 1.
            const std::string value = i == j ? std::to_string(4 * n) : ((i + j) % 3 ? "1" : "-2");
            texts.Rows.back().push_back(i == j ? value + std::string(1, separator) + "5" : value);
        }
        // The whole part runs from 0 to 10: equation 1 gets 7,3, equation 2 gets 3,3 because 14 %
        // 11 is 3, and equation 11 gets 0,3.
        texts.Rows.back().push_back(std::to_string(i * 7 % 11) + separator + "3");
    }
    return texts;
}

// One system with the status both solves must lead to. The texts are what is typed into the
// window, and also what the file holds unless the case gives a file of its own.
struct Case {
    std::string name;
    TSystemTexts texts;
    int status;  // as the manual page lists them
    // The separator in force for both solves: it picks the command's locale and the window's
    // setting.
    char separator = ',';
    // A file saved under the other decimal separator, in place of the texts typed by hand.
    std::optional<TSystemTexts> file = {};
    std::string fileName = "system.tsv";
};

// The real window, and a folder of the case's own for the files both read and write.
class WindowAndFolder : public Window {
  public:
    // mkdtemp overwrites the X's in the buffer it is given, which is why the pattern is a string
    // that can be changed.
    void SetUp() override {
        Window::SetUp();
        std::string pattern = (fs::temp_directory_path() / "cli-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    // The separator outlives a test, so a case that ran under full stops must not leave them to
    // the next one.
    void TearDown() override {
        SetDecimalSeparator(',');
        fs::remove_all(folder);
    }

    fs::path folder;
};

class ASystemSolvedByBoth : public WindowAndFolder, public testing::WithParamInterface<Case> {};

// The command solves from the file first, once plainly and once with --full; then the window
// solves the typed texts. The plain output is held against the texts shown in the window, the full
// one against the bits of the solution.
TEST_P(ASystemSolvedByBoth, GivesTheWindowsOutputStatusAndBits) {
    const Case& c = GetParam();
    const std::string path = (folder / c.fileName).string();
    // A case with a file of its own writes it under the opposite separator: with '.' for the
    // solves, the file is saved while ',' is in force.
    SetDecimalSeparator(c.file ? (c.separator == ',' ? '.' : ',') : c.separator);
    WriteSystemFile(path, c.file.value_or(c.texts));
    const char* locale = c.separator == ',' ? "ru_RU.UTF-8" : "en_US.UTF-8";
    const Outcome shown = RunSolve({QString::fromStdString(path)}, locale);
    const Outcome full = RunSolve({QStringLiteral("--full"), QString::fromStdString(path)}, locale);

    // Must come before anything is typed or solved, because writing the file may have left the
    // other separator in force.
    SetDecimalSeparator(c.separator);
    const int n = c.texts.Order();
    UseOrder(n);
    for (int i = 1; i <= n; ++i) {
        // SetCells takes the column before the row, so a(i, j) goes to (j, i). The right-hand side
        // sits in column 0 of its own grid, with rows from 1 as well.
        for (int j = 1; j <= n; ++j) form->StringGrid1.SetCells(j, i, c.texts.Rows[i - 1][j - 1]);
        form->StringGrid2.SetCells(0, i, c.texts.Rows[i - 1].back());
    }
    form->Edit2.SetText(c.texts.Precision);
    Solve();

    EXPECT_EQ(shown.status, c.status);
    EXPECT_EQ(full.status, c.status);
    std::string said;
    // Messages are joined before errors, so the command must print them in that order when a solve
    // gives both.
    for (const std::string& text : dialogs.TakeMessages()) said += Lines(text);
    for (const std::string& text : dialogs.TakeErrors()) said += Lines(text);
    EXPECT_EQ(shown.err, said);
    EXPECT_EQ(full.err, said);
    // A failed solve must leave standard output empty, and there is then no solution to compare.
    if (c.status != 0) {
        EXPECT_EQ(shown.out, "");
        return;
    }
    std::string grid;
    for (int i = 1; i <= n; ++i) grid += form->StringGrid3.Cells(0, i) + "\n";
    EXPECT_EQ(shown.out, grid + form->Label5.Caption() + "\n");

    std::vector<std::string> lines;
    // Only text that ends in a newline counts as a line, so a last line without one is dropped and
    // the count below fails.
    for (std::size_t at = 0, end; (end = full.out.find('\n', at)) != std::string::npos;
         at = end + 1)
        lines.push_back(full.out.substr(at, end - at));
    // Stops the test here on a wrong count, since the lines are indexed by equation below.
    ASSERT_EQ(int(lines.size()), n + 1);
    EXPECT_EQ(lines.back(), form->Label5.Caption());
    for (int i = 1; i <= n; ++i) {
        const long double read = TextToReal(lines[i - 1], c.separator);
        // An x87 long double has its value in the first 10 bytes and padding after them, which may
        // differ between equal numbers. Comparing bytes also tells 0 from -0, which == would not.
        EXPECT_EQ(std::memcmp(&read, &VectorX[i], 10), 0) << "x" << i << " = " << lines[i - 1];
    }
}

// ColumnsDominant passes by columns (0 < 2, 3 < 4) though row 1 fails by rows (3 > 2);
// ColumnTestFails is the reverse, with 5 > 1 in column 1. The malformed precision gives 4, not the
// 3 of an empty cell, so precision is converted before the cells are looked at. In Repeats each
// unknown becomes 3 minus the other, so equal values s turn into 3 - s and back. 1E4932 fits a
// long double but twice that does not, and 1E4000 / 1E-4000 would be 1E8000.
INSTANTIATE_TEST_SUITE_P(
    Cli, ASystemSolvedByBoth,
    testing::Values(
        Case{"ColumnsDominant", {"0,001", {{"2", "3", "8"}, {"0", "4", "8"}}}, 0},
        Case{"OrderOne", {"1E-12", {{"3", "1"}}}, 0},
        Case{"DenseOrderFifty", Dense(MaxOrder, "1E-15", ','), 0},
        Case{"DenseWithFullStops", Dense(7, "1e-14", '.'), 0, '.'},
        Case{"EmptyField", {"0,001", {{"2", "", "8"}, {"0", "4", "8"}}}, 3},
        Case{"PrecisionBeforeAnEmptyCell", {"0.001.", {{"2", "", "8"}, {"0", "4", "8"}}}, 4},
        Case{"RightHandSideNotANumber", {"0,001", {{"2", "3", "8"}, {"0", "4", "x"}}}, 4},
        Case{"NumberUnderNeitherSeparator",
             {"0.001", {{"2", "3", "8"}, {"0", "4", "1,5.2"}}},
             4,
             '.'},
        // Files travel between regional settings.
        Case{"CommaFileUnderFullStops", Dense(7, "1e-14", '.'), 0, '.', Dense(7, "1e-14", ',')},
        Case{"FullStopFileUnderCommas", Dense(9, "1E-15", ','), 0, ',', Dense(9, "1E-15", '.')},
        Case{"SemicolonCsvUnderFullStops", Dense(5, "1e-13", '.'), 0, '.', Dense(5, "1e-13", ','),
             "system.csv"},
        Case{"CommaCsvUnderCommas", Dense(6, "1e-13", ','), 0, ',', Dense(6, "1e-13", '.'),
             "system.csv"},
        Case{"ColumnTestFails", {"0,001", {{"1", "0", "1"}, {"5", "10", "1"}}}, 5},
        Case{"PrecisionZero", {",", {{"2", "3", "8"}, {"0", "4", "8"}}}, 6},
        // From x = 1 each sweep adds 1 to both: never settles, never repeats.
        Case{"SweepLimit", {"1", {{"1", "-1", "1"}, {"-1", "1", "1"}}}, 7},
        Case{"Repeats", {"1", {{"1", "1", "3"}, {"1", "1", "3"}}}, 8},
        Case{"OverflowInTheColumnTest", {"1", {{"1E4932", "0", "1"}, {"1E4932", "1", "1"}}}, 9},
        Case{"OverflowInTheSweep", {"1", {{"1E-4000", "0", "1E4000"}, {"0", "1", "1"}}}, 9}),
    CaseName<Case>);

// The text of a PDF as poppler lays it out, page by page.
std::string PdfText(const std::string& pdf) {
    // pdftotext has to be installed; the final "-" sends the text to standard output instead of a
    // file.
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

// A system with the status of its solve and whether a PDF must exist afterwards.
struct ReportCase {
    std::string name;
    TSystemTexts texts;
    int status;
    bool reported;  // the window offers a report of every solve that iterated
};

class AReportMadeByBoth : public WindowAndFolder, public testing::WithParamInterface<ReportCase> {};

// jacobi-solve --report against the window's "Сохранить отчёт в PDF…" on the same file: the same
// text, with the lines on who hands it in that the window keeps, and the status as without it.
TEST_P(AReportMadeByBoth, HoldsTheWindowsText) {
    const ReportCase& c = GetParam();
    // Kept before the command starts: it is a separate process, gets no author among its
    // arguments, and can only find what has been stored already.
    KeepReportAuthor({"Петрова Мария", "М-11", "3"});
    const std::string path = (folder / "r3v5.jacobi.tsv").string();
    WriteSystemFile(path, c.texts);
    const std::string byCommand = (folder / "command.pdf").string();
    const Outcome outcome = RunSolve({QStringLiteral("--report"), QString::fromStdString(byCommand),
                                      QString::fromStdString(path)},
                                     "ru_RU.UTF-8");
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    // A run without --report is the measure: asking for a report must change neither the output
    // nor the messages.
    const Outcome plain = RunSolve({QString::fromStdString(path)}, "ru_RU.UTF-8");
    EXPECT_EQ(outcome.out, plain.out);
    EXPECT_EQ(outcome.err, plain.err);

    // The window opens the very file the command read, so the line naming the file can agree in
    // both reports.
    form->FileCommands.OpenSystem(path);
    Solve();
    dialogs.TakeMessages();
    dialogs.TakeErrors();
    // Stops here if the PDF is missing or unexpected, because its text is read below.
    ASSERT_EQ(fs::exists(byCommand), c.reported);
    if (!c.reported) return;
    const std::string byWindow = (folder / "window.pdf").string();
    // The answer is prepared ahead of the click that asks for a file name.
    FileChooser chooser;
    chooser.Choose(byWindow);
    form->ReportCommands.SaveReportItemClick();
    const std::string text = PdfText(byCommand);
    EXPECT_EQ(text, PdfText(byWindow));
    // Equal texts could both lack the same line, so the author's lines, the file and the answer
    // are looked for by themselves.
    for (const char* line :
         {"Студент: Петрова Мария", "Группа: М-11", "Вариант: 3", "Файл: ", "7. Ответ"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

// Statuses 7, 8 and 9 arise once sweeps have begun and still give a report; 5 and 3 stop the solve
// before the first sweep, so no PDF may appear.
INSTANTIATE_TEST_SUITE_P(
    Cli, AReportMadeByBoth,
    testing::Values(
        ReportCase{"Reached", {"0,001", {{"2", "3", "8"}, {"0", "4", "8"}}}, 0, true},
        ReportCase{"DenseOrderTwelve", Dense(12, "1E-15", ','), 0, true},
        ReportCase{"SweepLimit", {"1", {{"1", "-1", "1"}, {"-1", "1", "1"}}}, 7, true},
        ReportCase{"Repeats", {"1", {{"1", "1", "3"}, {"1", "1", "3"}}}, 8, true},
        ReportCase{
            "OverflowInTheSweep", {"1", {{"1E-4000", "0", "1E4000"}, {"0", "1", "1"}}}, 9, true},
        ReportCase{"ColumnTestFails", {"0,001", {{"1", "0", "1"}, {"5", "10", "1"}}}, 5, false},
        ReportCase{"EmptyField", {"0,001", {{"2", "", "8"}, {"0", "4", "8"}}}, 3, false}),
    CaseName<ReportCase>);

// A report that cannot be written is told after the solution, with a status of its own.
TEST(ReportCommand, ThatCannotWriteItsFileSaysSoAfterTheSolution) {
    std::string pattern = (fs::temp_directory_path() / "cli-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    const std::string path = (folder / "ok.tsv").string();
    WriteSystemFile(path, {"0,001", {{"2", "3", "8"}, {"0", "4", "8"}}});
    // The parent folder does not exist, so the write fails whoever runs the test, even root.
    const std::string pdf = (folder / "no-such-folder" / "r.pdf").string();
    const Outcome outcome = RunSolve(
        {QStringLiteral("--report"), QString::fromStdString(pdf), QString::fromStdString(path)},
        "ru_RU.UTF-8");
    const Outcome plain = RunSolve({QString::fromStdString(path)}, "ru_RU.UTF-8");
    fs::remove_all(folder);
    // The solve itself succeeds, so the 10 comes from the report alone.
    EXPECT_EQ(outcome.status, 10);
    EXPECT_EQ(outcome.out, plain.out);
    // rfind from position 0 matches only at the start, which leaves the text after this first line
    // free to vary.
    EXPECT_EQ(outcome.err.rfind("Не удалось записать отчёт в файл «" + pdf + "».\n", 0), 0u)
        << outcome.err;
}

const std::string Help = "Справка: jacobi-solve --help\n";

// A command line with its expected status and the beginnings of both outputs. An empty text is
// stricter than a beginning: that output must then be empty.
struct Arguments {
    std::string name;
    QStringList arguments;
    int status;
    std::string err;  // its beginning
    std::string out;  // its beginning
};

class ACommandLine : public testing::TestWithParam<Arguments> {};

// Run in a folder holding ok.tsv and -ok.tsv, a system whose solution starts with 1,00000.
TEST_P(ACommandLine, IsTakenOrRefusedWithItsStatus) {
    std::string pattern = (fs::temp_directory_path() / "cli-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    // The second equation gives 8 / 4 = 2 and the first (8 - 3 * 2) / 2 = 1, hence the 1,00000 the
    // cases look for.
    WriteSystemFile((folder / "ok.tsv").string(), {"0,001", {{"2", "3", "8"}, {"0", "4", "8"}}});
    fs::copy_file(folder / "ok.tsv", folder / "-ok.tsv");
    QStringList arguments;
    // Relative names ending in .tsv are placed in the folder; options, PDF names and the absolute
    // path of the missing file are passed as they stand.
    for (const QString& argument : GetParam().arguments)
        arguments << (argument.endsWith(QStringLiteral(".tsv")) && !argument.startsWith('/')
                          ? QString::fromStdString((folder / argument.toStdString()).string())
                          : argument);
    // Each case gets this input, 3x = 6, but only those that name "-" expect its answer: 2 with
    // --full, 2,00000 without.
    const Outcome outcome = RunSolve(arguments, "ru_RU.UTF-8", "Точность=1\n3\t6\n");
    fs::remove_all(folder);
    EXPECT_EQ(outcome.status, GetParam().status);
    // Nothing where nothing is expected, else what is expected at the beginning.
    for (const auto& [printed, expected] :
         {std::pair(outcome.err, GetParam().err), std::pair(outcome.out, GetParam().out)})
        EXPECT_EQ(printed.substr(0, expected.empty() ? std::string::npos : expected.size()),
                  expected);
}

// Expected on standard output with status 0 when help is asked for, and on standard error with
// status 2 when the arguments do not fit a solve.
const std::string Usage = "Использование: jacobi-solve [--full] [--report PDF] [--] ФАЙЛ\n";
// Takes the place of Usage when --generate or --shuffle is among the arguments that do not fit
// together.
const std::string GenerateUsage =
    "Использование: jacobi-solve --generate N --variant V [--shuffle]\n";

// Refused arguments give 2 and print nothing on standard output, while a file that cannot be
// opened gives 1. Help wins even with a file beside it, and an unknown option is refused on either
// side of the file.
INSTANTIATE_TEST_SUITE_P(
    Cli, ACommandLine,
    testing::Values(
        Arguments{"File", {"ok.tsv"}, 0, "", "1,00000\n"},
        Arguments{"Help", {"--help", "ok.tsv"}, 0, "", Usage},
        Arguments{"ShortHelp", {"-h"}, 0, "", Usage},
        Arguments{"Version", {"--version"}, 0, "", "jacobi-solve " JACOBI_VERSION "\n"},
        Arguments{"UnknownOptionAfterTheFile",
                  {"ok.tsv", "--bogus"},
                  2,
                  "Неизвестный параметр: --bogus\n",
                  ""},
        Arguments{
            "UnknownOptionBeforeTheFile", {"-x", "ok.tsv"}, 2, "Неизвестный параметр: -x\n", ""},
        Arguments{
            "ValueForAnOption",
            {"--full=3", "ok.tsv"},
            2,
            "Параметры --generate, --variant и --report требуют значения, остальные значений не "
            "принимают.\n",
            ""},
        Arguments{"NoFile", {}, 2, Usage, ""},
        Arguments{"Generate",
                  {"--generate", "3", "--variant", "1"},
                  0,
                  "",
                  "Точность=0,001\n14\t-8\t4\t24\n"},
        Arguments{"GenerateWithoutAVariant", {"--generate", "3"}, 2, GenerateUsage, ""},
        Arguments{
            "GenerateAboveOrder50", {"--generate", "51", "--variant", "1"}, 2, GenerateUsage, ""},
        Arguments{"GenerateBesideAFile",
                  {"--generate", "3", "--variant", "1", "ok.tsv"},
                  2,
                  GenerateUsage,
                  ""},
        Arguments{"ShuffleAlone", {"--shuffle"}, 2, GenerateUsage, ""},
        Arguments{"TwoFiles", {"ok.tsv", "ok.tsv"}, 2, Usage, ""},
        Arguments{"ReportWithoutItsFile",
                  {"ok.tsv", "--report"},
                  2,
                  "Параметры --generate, --variant и --report требуют значения",
                  ""},
        Arguments{"TwoReports", {"--report", "a.pdf", "--report", "b.pdf", "ok.tsv"}, 2, Usage, ""},
        Arguments{"ReportOfAnExercise",
                  {"--generate", "3", "--variant", "1", "--report", "a.pdf"},
                  2,
                  GenerateUsage,
                  ""},
        Arguments{"FileNamedLikeAnOption", {"--", "-ok.tsv"}, 0, "", "1,00000\n"},
        Arguments{"StandardInput", {"--full", "-"}, 0, "", "2\n"},
        Arguments{"DashAfterTheEndOfOptions", {"--", "-"}, 0, "", "2,00000\n"},
        Arguments{"MissingFile",
                  {"/nonexistent/s.tsv"},
                  1,
                  "Не удалось открыть файл «/nonexistent/s.tsv».\nТакого файла или папки нет.\n",
                  ""}),
    CaseName<Arguments>);

// A script may name a FIFO, and a file name need not be UTF-8: its bytes are kept.
TEST(Cli, ReadsAPipeAndAFileNamedInAnyBytes) {
    std::string pattern = (fs::temp_directory_path() / "cli-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    // The bytes FF and FE never occur in UTF-8, so the name cannot pass through a QString
    // unchanged.
    const std::string odd = (folder / "\xFF\xFE.tsv").string();
    WriteSystemFile(odd, {"1", {{"4", "2"}}});
    // The shell builds the name from octal escapes, \377\376 being FF FE, with the command as $0
    // and the folder as $1. Through exec the command replaces the shell, so the status is its own.
    const Outcome named =
        RunSolve({QStringLiteral("-c"),
                  QStringLiteral("exec \"$0\" \"$(printf '%s/\\377\\376.tsv' "
                                 "\"$1\")\""),
                  QStringLiteral(JACOBI_SOLVE), QString::fromStdString(folder.string())},
                 "ru_RU.UTF-8", {}, QStringLiteral("/bin/sh"));
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out, "0,50000\nКоличество итераций=1\n");

    const std::string fifo = (folder / "fifo.tsv").string();
    // Without the FIFO the writer would create an ordinary file of that name, and no pipe would be
    // read.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until someone opens it for reading, so it needs a thread
    // of its own while the command runs.
    std::thread writer([&] { std::ofstream(fifo) << "Точность=1\n4\t2\n"; });
    const Outcome piped = RunSolve({QString::fromStdString(fifo)}, "ru_RU.UTF-8");
    writer.join();
    // Both files hold 4x = 2 with precision 1, so the pipe must give the same 0,50000 after one
    // iteration.
    EXPECT_EQ(piped.out, named.out);
    fs::remove_all(folder);
}

// A teacher's script and the window make the same exercise, byte for byte.
class AnExercise : public Window,
                   public testing::WithParamInterface<std::tuple<int, std::uint32_t, bool>> {};

// The script's exercise is what the command prints; the window's is read back from its grids and
// formatted the same way, so the two can be compared as text.
TEST_P(AnExercise, IsTheSameFromTheWindowAndFromTheScript) {
    const auto [n, variant, shuffle] = GetParam();
    QStringList arguments{QStringLiteral("--generate"), QString::number(n),
                          QStringLiteral("--variant"), QString::number(variant)};
    if (shuffle) arguments << QStringLiteral("--shuffle");
    const Outcome script = RunSolve(arguments, "ru_RU.UTF-8");

    UseOrder(n);
    // Answers the window's question in place of a dialog, with the variant and the shuffle choice
    // the script was given.
    const TInputPresenter previous =
        SetInputPresenter([&](const std::string&, const std::string&, const TInputAnswer&) {
            return TInputAnswer{std::to_string(variant), shuffle};
        });
    form->EquationCommands.RandomItemClick();
    // The presenter refers to local variables, so it must not stay installed after the test
    // returns.
    SetInputPresenter(previous);
    const TSystemCells cells = form->Grids.CellsShown();
    TSystemTexts window{cells.Precision, {}};
    for (int i = 1; i <= n; ++i) {
        std::vector<std::string>& row = window.Rows.emplace_back();
        for (int j = 1; j <= n; ++j) row.push_back(cells.At(i, j));
        // Cells are asked for with indices from 1, but B counts from 0; the right-hand side goes
        // last, as a row of TSystemTexts requires.
        row.push_back(cells.B[i - 1]);
    }
    EXPECT_EQ(script.status, 0);
    EXPECT_EQ(script.err, "");
    EXPECT_EQ(script.out, FormatSystem(window));
}

// Covers the smallest order, 1, and 50, the largest the command generates, the latter both
// shuffled and not.
INSTANTIATE_TEST_SUITE_P(Cli, AnExercise,
                         testing::Values(std::tuple(1, 1u, false), std::tuple(4, 30u, true),
                                         std::tuple(50, 123456789u, false),
                                         std::tuple(50, 7u, true)));

}  // namespace
