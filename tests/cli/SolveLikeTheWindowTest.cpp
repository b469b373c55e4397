#include <QProcess>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Convert.hpp"
#include "platform/DecimalSeparator.hpp"
#include "system/SystemFile.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/window/WindowFixture.hpp"

// jacobi-solve against the window's own solve on the same system: the same output, the same
// message word for word, the same bits.
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

Outcome RunSolve(const QStringList& arguments, const char* locale) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(JACOBI_SOLVE), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

std::string Lines(std::string text) {
    for (char& c : text)
        if (c == '\r') c = '\n';
    return text + "\n";
}

// An order-n system whose solution has digits in every place: a diagonal that dominates its
// column and off-diagonal thirds and sevenths.
TSystemTexts Dense(int n, const std::string& precision, char separator) {
    TSystemTexts texts{precision, {}};
    for (int i = 1; i <= n; ++i) {
        texts.Rows.emplace_back();
        for (int j = 1; j <= n; ++j) {
            const std::string value = i == j ? std::to_string(4 * n) : ((i + j) % 3 ? "1" : "-2");
            texts.Rows.back().push_back(i == j ? value + std::string(1, separator) + "5" : value);
        }
        texts.Rows.back().push_back(std::to_string(i * 7 % 11) + separator + "3");
    }
    return texts;
}

struct Case {
    std::string name;
    TSystemTexts texts;
    int status;  // as the manual page lists them
    char separator = ',';
};

class ASystemSolvedByBoth : public Window, public testing::WithParamInterface<Case> {
  public:
    void SetUp() override {
        Window::SetUp();
        std::string pattern = (fs::temp_directory_path() / "cli-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    void TearDown() override {
        SetDecimalSeparator(',');
        fs::remove_all(folder);
    }

    fs::path folder;
};

TEST_P(ASystemSolvedByBoth, GivesTheWindowsOutputStatusAndBits) {
    const Case& c = GetParam();
    const std::string path = (folder / "system.tsv").string();
    WriteSystemFile(path, c.texts);
    const char* locale = c.separator == ',' ? "ru_RU.UTF-8" : "en_US.UTF-8";
    const Outcome shown = RunSolve({QString::fromStdString(path)}, locale);
    const Outcome full = RunSolve({QStringLiteral("--full"), QString::fromStdString(path)}, locale);

    SetDecimalSeparator(c.separator);
    const int n = c.texts.Order();
    UseOrder(n);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) form->StringGrid1.SetCells(j, i, c.texts.Rows[i - 1][j - 1]);
        form->StringGrid2.SetCells(0, i, c.texts.Rows[i - 1].back());
    }
    form->Edit2.SetText(c.texts.Precision);
    Solve();

    EXPECT_EQ(shown.status, c.status);
    EXPECT_EQ(full.status, c.status);
    std::string said;
    for (const std::string& text : dialogs.TakeMessages()) said += Lines(text);
    for (const std::string& text : dialogs.TakeErrors()) said += Lines(text);
    EXPECT_EQ(shown.err, said);
    EXPECT_EQ(full.err, said);
    if (c.status != 0) {
        EXPECT_EQ(shown.out, "");
        return;
    }
    std::string grid;
    for (int i = 1; i <= n; ++i) grid += form->StringGrid3.Cells(0, i) + "\n";
    EXPECT_EQ(shown.out, grid + form->Label5.Caption() + "\n");

    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = full.out.find('\n', at)) != std::string::npos;
         at = end + 1)
        lines.push_back(full.out.substr(at, end - at));
    ASSERT_EQ(int(lines.size()), n + 1);
    EXPECT_EQ(lines.back(), form->Label5.Caption());
    for (int i = 1; i <= n; ++i) {
        const long double read = TextToReal(lines[i - 1], c.separator);
        EXPECT_EQ(std::memcmp(&read, &VectorX[i], 10), 0) << "x" << i << " = " << lines[i - 1];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ASystemSolvedByBoth,
    testing::Values(
        Case{"ColumnsDominant", {"0,001", {{"2", "3", "8"}, {"0", "4", "8"}}}, 0},
        Case{"OrderOne", {"1E-12", {{"3", "1"}}}, 0},
        Case{"DenseOrderFifty", Dense(MaxOrder, "1E-15", ','), 0},
        Case{"DenseWithFullStops", Dense(7, "1e-14", '.'), 0, '.'},
        Case{"EmptyField", {"0,001", {{"2", "", "8"}, {"0", "4", "8"}}}, 3},
        Case{"PrecisionBeforeAnEmptyCell", {"0.001", {{"2", "", "8"}, {"0", "4", "8"}}}, 4},
        Case{"RightHandSideNotANumber", {"0,001", {{"2", "3", "8"}, {"0", "4", "x"}}}, 4},
        Case{"CommaUnderFullStops", {"0,001", {{"2", "3", "8"}, {"0", "4", "8"}}}, 4, '.'},
        Case{"ColumnTestFails", {"0,001", {{"1", "0", "1"}, {"5", "10", "1"}}}, 5},
        Case{"PrecisionZero", {",", {{"2", "3", "8"}, {"0", "4", "8"}}}, 6},
        // From x = 1 each sweep adds 1 to both: never settles, never repeats.
        Case{"SweepLimit", {"1", {{"1", "-1", "1"}, {"-1", "1", "1"}}}, 7},
        Case{"Repeats", {"1", {{"1", "1", "3"}, {"1", "1", "3"}}}, 8},
        Case{"OverflowInTheColumnTest", {"1", {{"1E4932", "0", "1"}, {"1E4932", "1", "1"}}}, 9},
        Case{"OverflowInTheSweep", {"1", {{"1E-4000", "0", "1E4000"}, {"0", "1", "1"}}}, 9}),
    CaseName<Case>);

TEST(Cli, AFileWithNoSystemAndWrongArgumentsHaveTheirStatuses) {
    const Outcome missing = RunSolve({QStringLiteral("/nonexistent/s.tsv")}, "ru_RU.UTF-8");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "Не удалось открыть файл «/nonexistent/s.tsv».\nТакого файла или папки нет.\n");
    EXPECT_EQ(RunSolve({}, "ru_RU.UTF-8").status, 2);
    EXPECT_EQ(RunSolve({QStringLiteral("--fast"), QStringLiteral("s.tsv")}, "C").status, 2);
    EXPECT_EQ(RunSolve({QStringLiteral("a.tsv"), QStringLiteral("b.tsv")}, "C").status, 2);
}

}  // namespace
