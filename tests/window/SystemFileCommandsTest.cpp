/*
 * Drives the opening, saving and clearing of a system through keys, grid menus, drops and a direct
 * call, and checks the outcome in the window and on disk. Systems travel as TSystemTexts: Enter
 * puts one into the grids, InTheWindow reads one back, WriteSystemFile and ReadSystemFile deal
 * with the file. A test queues file names in chooser and sets the answer to questions in dialogs
 * before it acts, then takes what was asked; questions are answered no until a test says
 * otherwise. The files lie in a temporary folder, made before a test and removed after it.
 */
#include <sys/stat.h>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/DecimalSeparator.hpp"
#include "system/SystemFile.hpp"
#include "tests/support/FileChooser.hpp"
#include "tests/support/MenuWatcher.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/window/LongSolve.hpp"
#include "ui/Application.hpp"

// Opening, saving and clearing the system in the window, by the keys and the grids' menu.
namespace {

namespace fs = std::filesystem;

// These texts are compared with the menu's captions and the dialogs' words, so they must match the
// program's to the character, the \r line breaks included.
const std::string OpenItem = "Открыть систему…";
const std::string SaveItem = "Сохранить систему…";
const std::string NewItem = "Новая система";
const std::string ReplaceQuestion =
    std::string("Открываемая система заменит коэффициенты, правые части и точность.\rПродолжить?");
const std::string ClearQuestion =
    std::string("Коэффициенты, правые части и точность будут стёрты.\rПродолжить?");

// What the window shows of the system: order field, order, precision, every A and B cell up to
// MaxOrder, the solution column and the count.
struct Shown {
    std::string orderField;
    int order;
    int rows;
    std::string precision;
    Rows a;
    std::vector<std::string> b;
    std::vector<std::string> x;
    std::string count;
    bool operator==(const Shown&) const = default;
};

// Chosen from a grid's context menu, as the user does.
void ClickMenuItem(TStringGrid& grid, const std::string& item) {
    grid.SetFocus();
    // The third argument names the item to choose; without it, as in a later test, the menu is
    // just read.
    WatchMenu(
        *grid.Handle()->window(), [] { Press(Qt::Key_Menu); }, QString::fromStdString(item));
}

// Extends the fixture of long solves because one test needs a solve that is still running; the
// others use the folder, the chooser and the helpers.
class SystemFileCommands : public LongSolve {
  public:
    void SetUp() override {
        LongSolve::SetUp();
        // mkdtemp replaces the X's in the buffer it is given, so the pattern is a string that can
        // be written to, and the name returned is that of the folder created.
        std::string pattern = (fs::temp_directory_path() / "window-files-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string In(const std::string& name) const { return (folder / name).string(); }

    // A row of texts holds its coefficients followed by the right-hand side, so back() is b. The
    // order is set first, and cells count from 1 because row 0 and, in grid A, column 0 are
    // headings.
    void Enter(const TSystemTexts& texts) const {
        UseOrder(texts.Order());
        for (int i = 1; i <= texts.Order(); ++i) {
            for (int j = 1; j <= texts.Order(); ++j)
                form->StringGrid1.SetCells(j, i, texts.Rows[i - 1][j - 1]);
            form->StringGrid2.SetCells(0, i, texts.Rows[i - 1].back());
        }
        form->Edit2.SetText(texts.Precision);
    }

    // The inverse of Enter, within the current Order: the texts are taken as they stand, so a
    // changed separator or a lost blank shows.
    TSystemTexts InTheWindow() const {
        TSystemTexts texts{form->Edit2.Text(), {}};
        for (int i = 1; i <= Order; ++i) {
            texts.Rows.emplace_back();
            for (int j = 1; j <= Order; ++j)
                texts.Rows.back().push_back(form->StringGrid1.Cells(j, i));
            texts.Rows.back().push_back(form->StringGrid2.Cells(0, i));
        }
        return texts;
    }

    Shown Everything() const {
        Shown shown{form->Edit1.Text(),
                    Order,
                    form->StringGrid1.RowCount(),
                    form->Edit2.Text(),
                    {},
                    {},
                    {},
                    form->Label5.Caption()};
        // Goes on past the order, so that text left in or lost from cells outside the current
        // system counts as a change too.
        for (int i = 1; i <= MaxOrder; ++i) {
            shown.a.emplace_back();
            for (int j = 1; j <= MaxOrder; ++j)
                shown.a.back().push_back(form->StringGrid1.Cells(j, i));
            shown.b.push_back(form->StringGrid2.Cells(0, i));
            shown.x.push_back(form->StringGrid3.Cells(0, i));
        }
        return shown;
    }

    // Sent to the widget that has the focus, as from a keyboard, so the shortcut has to work from
    // there.
    void PressInTheWindow(Qt::Key key) const {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    }

    fs::path folder;
    // Names given to Choose are used in turn; with none waiting the dialog counts as cancelled.
    // TakeAsked gives back the kind and the proposed name of the dialogs shown.
    FileChooser chooser;
};

// Row i reads i,1 to i,n+1, the last being b, so no two cells hold the same text and a swapped row
// or column would be noticed. Numbered(50) gives 50 rows of 51 texts.
TSystemTexts Numbered(int n) {
    TSystemTexts texts{"1E-10", {}};
    for (int i = 1; i <= n; ++i) {
        texts.Rows.emplace_back();
        for (int j = 1; j <= n + 1; ++j)
            texts.Rows.back().push_back(std::to_string(i) + "," + std::to_string(j));
    }
    return texts;
}

struct RoundTrip {
    std::string name;
    TSystemTexts texts;
    std::optional<TSystemTexts> opened{};  // when numbers come back with the user's separator
};

class ASystemInTheWindow : public SystemFileCommands,
                           public testing::WithParamInterface<RoundTrip> {};

// Saved with Ctrl+S, cleared, opened with Ctrl+O: the same texts at the same order.
TEST_P(ASystemInTheWindow, ComesBackByteForByteFromItsFile) {
    Enter(GetParam().texts);
    // value_or returns a copy; the const reference keeps it alive to the end of the test.
    const TSystemTexts& texts = GetParam().opened.value_or(GetParam().texts);
    form->StringGrid1.SetFocus();
    chooser.Choose(In("system.tsv"));
    PressInTheWindow(Qt::Key_S);
    ASSERT_EQ(ReadSystemFile(In("system.tsv")).Rows, texts.Rows);

    dialogs.AnswerQuestions(true);
    // 3 is the order of none of the cases, so the order found after opening must come from the
    // file.
    UseOrder(3);
    ClickMenuItem(form->StringGrid2, NewItem);
    // Throws away the question the clearing may have asked; the window is empty now, and opening
    // must ask nothing.
    dialogs.TakeQuestions();
    chooser.Choose(In("system.tsv"));
    PressInTheWindow(Qt::Key_O);
    EXPECT_EQ(dialogs.TakeQuestions(), std::vector<std::string>{});
    EXPECT_EQ(Order, texts.Order());
    EXPECT_EQ(form->Edit1.Text(), std::to_string(texts.Order()));
    EXPECT_EQ(form->StringGrid1.RowCount(), texts.Order() + 1);
    EXPECT_EQ(form->StringGrid1.ColCount(), texts.Order() + 1);
    EXPECT_EQ(form->StringGrid2.RowCount(), texts.Order() + 1);
    EXPECT_EQ(form->StringGrid1.Cells(texts.Order(), 0), " i=" + std::to_string(texts.Order()));
    EXPECT_EQ(InTheWindow().Precision, texts.Precision);
    EXPECT_EQ(InTheWindow().Rows, texts.Rows);
}

// In the second case numbers written with a full stop come back with the comma, -0.25 as -0,25 and
// 4. as 4, while the lone comma stays as it is. The third case has texts with quotes, blanks and
// markup that must pass through untouched.
INSTANTIATE_TEST_SUITE_P(
    SystemFile, ASystemInTheWindow,
    testing::Values(
        RoundTrip{"Numbers", {"0,001", {{"2", "3", "8"}, {"0", "4", "8"}}}},
        RoundTrip{"FullStopAndCommaDecimals",
                  {"1.5e-3", {{"2,5", "-0.25", "1E3"}, {",", "4.", "-8"}}},
                  TSystemTexts{"1,5e-3", {{"2,5", "-0,25", "1E3"}, {",", "4,", "-8"}}}},
        RoundTrip{"TextsThatAreNoNumbers",
                  {" x ", {{"Точность=5", "\"q\"", "a;b"}, {" 1 ", "√2 ≈ 1,41", "<td>&amp;"}}}},
        RoundTrip{"EmptyCells", {"", {{"", "1", ""}, {"", "", ""}}}},
        RoundTrip{"OrderOne", {"0,5", {{"7", "14"}}}}, RoundTrip{"OrderFifty", Numbered(MaxOrder)}),
    CaseName<RoundTrip>);

struct BadFile {
    std::string name;
    std::string content;  // none: the file is missing
    std::string reason;
};

class AFileThatHoldsNoSystem : public SystemFileCommands,
                               public testing::WithParamInterface<BadFile> {};

TEST_P(AFileThatHoldsNoSystem, IsRefusedAndTheWindowStaysAsItWas) {
    Enter({"0,001", {{"2", "3", "8"}, {"0", "4", "8"}}});
    // Solved first so that the solution and the count are on display and their loss would show as
    // well.
    Solve();
    const Shown before = Everything();
    const std::string path = In("bad.tsv");
    if (!GetParam().content.empty()) std::ofstream(path, std::ios::binary) << GetParam().content;
    chooser.Choose(path);
    ClickMenuItem(form->StringGrid1, OpenItem);
    EXPECT_EQ(dialogs.TakeErrors(), std::vector<std::string>{"Не удалось открыть файл «" + path +
                                                             "».\r" + GetParam().reason});
    EXPECT_EQ(Everything(), before);
}

INSTANTIATE_TEST_SUITE_P(
    SystemFile, AFileThatHoldsNoSystem,
    testing::Values(
        BadFile{"Ragged", "1\t2\t3\n4\t5\n",
                "Строка 2: число значений 2, а при порядке системы 2 их должно быть 3: "
                "коэффициенты и правая часть."},
        BadFile{"OrderFiftyOne",
                [] {
                    std::string content;
                    for (int i = 0; i < 51; ++i) content += std::string(51, '1') + "\t1\n";
                    return content;
                }(),
                "Строка 51: уравнение номер 51, а порядок матрицы не может быть больше 50."},
        BadFile{"BinaryJunk",
                std::string("\x7F"
                            "ELF\x02\x01\x01\0\0\xFF\xFE",
                            12),
                "Строка 1: символ с кодом 0, а в тексте системы его нет."},
        BadFile{"Missing", "", "Такого файла или папки нет."}),
    CaseName<BadFile>);

// A FIFO with no writer would hang the window in open(): Ctrl+O, a drop and Jacobi FILE refuse
// it at once.
TEST_F(SystemFileCommands, AFifoIsRefusedAtOnceByEveryRoad) {
    const std::string fifo = In("fifo.tsv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::string> refusal{"Не удалось открыть файл «" + fifo +
                                           "».\rЭто именованный канал, а не обычный файл."};
    chooser.Choose(fifo);
    PressInTheWindow(Qt::Key_O);
    EXPECT_EQ(dialogs.TakeErrors(), refusal);

    // The events keep a pointer to the data and no copy, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(fifo))});
    QDragEnterEvent enter(QPoint(400, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->Handle(), &enter);
    QDropEvent drop(QPointF(400, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->Handle(), &drop);
    // A dropped file is opened after the drop event has returned, so the event loop has to run
    // until an error turns up, for at most five seconds. TakeErrors empties the list, hence the
    // assignment inside the condition.
    std::vector<std::string> dropped;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(dropped = dialogs.TakeErrors()).empty(); }, 5000));
    EXPECT_EQ(dropped, refusal);

    RunCommand([&] { form->FileCommands.OpenSystem(fifo); });
    EXPECT_EQ(dialogs.TakeErrors(), refusal);
}

struct Regional {
    std::string name;
    char written;  // the decimal separator of the colleague who saved the file
    char user;     // and of the user who opens it
    std::string file;
};

// The same system with the numbers in one separator or the other.
TSystemTexts Decimals(char separator) {
    // The numbers include exponents and forms with no digit before or after the separator. The
    // columns are dominant, with off-diagonal sums of 0.6 against 9.25, 4.8 against 7 and 2.225
    // against 8.75, so the system passes the column test and is solved.
    const std::string s(1, separator);
    return {"1" + s + "5E-12",
            {{"9" + s + "25", "-1" + s + "5", "0" + s + "1", "2" + s + "75"},
             {s + "5", "7", "-2" + s + "125", "-1" + s},
             {"1" + s + "0E-1", "3" + s + "3", "8" + s + "75", "4" + s + "4E2"}}};
}

class AColleaguesFile : public SystemFileCommands, public testing::WithParamInterface<Regional> {
  public:
    void TearDown() override {
        // The separator is global state, so it goes back to the comma for the tests that follow.
        SetDecimalSeparator(',');
        SystemFileCommands::TearDown();
    }
};

// Opened, the numbers take the user's separator, and the solve is bit for bit the one of the
// system typed by hand.
TEST_P(AColleaguesFile, SolvesAsTheSameSystemTypedByHand) {
    const Regional& c = GetParam();
    SetDecimalSeparator(c.written);
    WriteSystemFile(In(c.file), Decimals(c.written));
    SetDecimalSeparator(c.user);
    Enter(Decimals(c.user));
    Solve();
    ASSERT_EQ(dialogs.TakeErrors(), std::vector<std::string>{});
    const TVector typed = VectorX;
    const std::string typedCount = form->Label5.Caption();

    dialogs.AnswerQuestions(true);
    chooser.Choose(In(c.file));
    PressInTheWindow(Qt::Key_O);
    EXPECT_EQ(dialogs.TakeQuestions(), std::vector<std::string>{ReplaceQuestion});
    EXPECT_EQ(InTheWindow().Precision, Decimals(c.user).Precision);
    EXPECT_EQ(InTheWindow().Rows, Decimals(c.user).Rows);
    // Wiped so that the first solve's result cannot pass for the second's.
    VectorX = {};
    Solve();
    EXPECT_EQ(dialogs.TakeErrors(), std::vector<std::string>{});
    EXPECT_EQ(form->Label5.Caption(), typedCount);
    // The x87 long double keeps its value in 10 bytes; the rest of the object is padding, which
    // may differ between equal values. Comparing bytes also tells 0 from -0, which == does not.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(std::memcmp(&VectorX[i], &typed[i], 10), 0) << "x" << i;
}

INSTANTIATE_TEST_SUITE_P(SystemFile, AColleaguesFile,
                         testing::Values(Regional{"CommaFileUnderFullStop", ',', '.', "s.tsv"},
                                         Regional{"FullStopFileUnderComma", '.', ',', "s.tsv"},
                                         Regional{"SemicolonCsvUnderFullStop", ',', '.', "s.csv"},
                                         Regional{"CommaCsvUnderComma", '.', ',', "s.csv"}),
                         CaseName<Regional>);

TEST_F(SystemFileCommands, ASaveThatFailsIsReportedAndTheWindowStaysAsItWas) {
    Enter({"0,001", {{"2", "3", "8"}, {"0", "4", "8"}}});
    const Shown before = Everything();
    const std::string path = In("no-such-folder/s.tsv");
    chooser.Choose(path);
    PressInTheWindow(Qt::Key_S);
    EXPECT_EQ(dialogs.TakeErrors(), std::vector<std::string>{"Не удалось сохранить файл «" + path +
                                                             "».\rТакого файла или папки нет."});
    EXPECT_EQ(Everything(), before);
}

// Nobody may write the file, root included: it stays as it was, and the user is offered another
// name, the one refused proposed.
TEST_F(SystemFileCommands, AProtectedFileIsLeftAsItWasAndSaveAsIsOffered) {
    Enter({"0,001", {{"2", "3", "8"}, {"0", "4", "8"}}});
    const std::string path = In("protected.tsv");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // permissions change.
    std::ofstream(path) << "old";
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    const std::string offer =
        "Не удалось сохранить файл «" + path + "».\rФайл защищён от записи.\rСохранить как…?";
    chooser.Choose(path);
    PressInTheWindow(Qt::Key_S);
    EXPECT_EQ(dialogs.TakeQuestions(), std::vector<std::string>{offer});
    EXPECT_EQ(chooser.TakeAsked().size(), 1u);

    dialogs.AnswerQuestions(true);
    // Two names are queued: the protected one for the first dialog, another for the one that
    // follows the offer.
    chooser.Choose(path);
    chooser.Choose(In("other.tsv"));
    PressInTheWindow(Qt::Key_S);
    EXPECT_EQ(dialogs.TakeQuestions(), std::vector<std::string>{offer});
    EXPECT_EQ(chooser.TakeAsked().back(), std::make_pair(TFileDialogKind::Save, path));
    EXPECT_EQ(ReadSystemFile(In("other.tsv")).Rows, (Rows{{"2", "3", "8"}, {"0", "4", "8"}}));
    std::ifstream file(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "old");
}

TEST_F(SystemFileCommands, ATabInACellIsRefusedNamingItBeforeANameIsAsked) {
    // A tab parts the values of a line in the file, so this cell would be read back as two, 4 and
    // 5.
    Enter({"0,001", {{"2", "3", "8"}, {"0", "4\t5", "8"}}});
    PressInTheWindow(Qt::Key_S);
    EXPECT_EQ(
        dialogs.TakeErrors(),
        std::vector<std::string>{"Текст ячейки A[2, 2] содержит табуляцию, перевод строки или "
                                 "символ с кодом 0: такой текст в файл системы записать "
                                 "нельзя."});
    EXPECT_TRUE(chooser.TakeAsked().empty());
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(SystemFileCommands, OpeningOverAFilledSystemAsksFirstAndNoKeepsIt) {
    Enter({"0,001", {{"2", "3", "8"}, {"0", "4", "8"}}});
    WriteSystemFile(In("other.tsv"), {"1", {{"5", "6"}}});
    const Shown before = Everything();
    chooser.Choose(In("other.tsv"));
    PressInTheWindow(Qt::Key_O);
    // No answer has been set yet, so this question is answered no.
    EXPECT_EQ(dialogs.TakeQuestions(), std::vector<std::string>{ReplaceQuestion});
    EXPECT_EQ(Everything(), before);

    dialogs.AnswerQuestions(true);
    chooser.Choose(In("other.tsv"));
    PressInTheWindow(Qt::Key_O);
    EXPECT_EQ(dialogs.TakeQuestions(), std::vector<std::string>{ReplaceQuestion});
    EXPECT_EQ(InTheWindow().Rows, (Rows{{"5", "6"}}));
    // Nothing of the replaced system comes back at a larger order.
    UseOrder(2);
    // The 5 and the 6 are from the file; the 3, 0, 4 and 8 of the old system must be gone, not
    // just hidden by order 1.
    EXPECT_EQ(InTheWindow().Rows, (Rows{{"5", "", "6"}, {"", "", ""}}));
}

// The solution and the count belong to the system solved, not to the one opened or cleared; an
// order change keeps them.
TEST_F(SystemFileCommands, OpeningAndANewSystemClearTheSolutionAndSavingProposesTheFileOpened) {
    Enter({"0,001", {{"2", "3", "8"}, {"0", "4", "8"}}});
    Solve();
    UseOrder(2);
    EXPECT_EQ(Solution(), (std::vector<std::string>{"1,00000", "2,00000"}));
    // The file has an empty precision, so a field still showing 0,001 would mean that opening kept
    // the old one.
    WriteSystemFile(In("one.tsv"), {"", {{"5", "6"}}});
    dialogs.AnswerQuestions(true);
    chooser.Choose(In("one.tsv"));
    PressInTheWindow(Qt::Key_O);
    dialogs.TakeQuestions();
    EXPECT_EQ(form->Edit2.Text(), "");
    EXPECT_EQ(Solution(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(form->Label5.Caption(), "");
    PressInTheWindow(Qt::Key_S);  // cancelled
    EXPECT_EQ(chooser.TakeAsked().back(), std::make_pair(TFileDialogKind::Save, In("one.tsv")));
    Enter({"0,001", {{"2", "3", "8"}, {"0", "4", "8"}}});
    Solve();
    ClickMenuItem(form->StringGrid1, NewItem);
    dialogs.TakeQuestions();
    EXPECT_EQ(Solution(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(form->Label5.Caption(), "");
}

TEST_F(SystemFileCommands, ANewSystemClearsAfterAQuestionOnlyWhenThereIsText) {
    UseOrder(2);
    ClickMenuItem(form->StringGrid1, NewItem);
    EXPECT_EQ(dialogs.TakeQuestions(), std::vector<std::string>{});

    Enter({"", {{"", "", ""}, {"", "", "7"}}});
    ClickMenuItem(form->StringGrid1, NewItem);
    EXPECT_EQ(dialogs.TakeQuestions(), std::vector<std::string>{ClearQuestion});
    EXPECT_EQ(form->StringGrid2.Cells(0, 2), "7");

    // Now the precision is the sole text left: it calls for the question as much as a cell does.
    form->Edit2.SetText("0,1");
    form->StringGrid2.SetCells(0, 2, "");
    dialogs.AnswerQuestions(true);
    ClickMenuItem(form->StringGrid2, NewItem);
    EXPECT_EQ(dialogs.TakeQuestions(), std::vector<std::string>{ClearQuestion});
    EXPECT_EQ(form->Edit2.Text(), "");
    EXPECT_EQ(Order, 2);
}

// The keys reach the window from a cell being edited and from the fields, where the key
// filters refuse every other control character.
TEST_F(SystemFileCommands, TheKeysWorkWhileACellIsEditedAndInTheFields) {
    Enter({"0,001", {{"2", "3", "8"}, {"0", "4", "8"}}});
    form->StringGrid1.SetFocus();
    Press(Qt::Key_F2);
    ASSERT_TRUE(form->StringGrid1.EditorMode());
    PressInTheWindow(Qt::Key_S);
    form->Edit2.SetFocus();
    PressInTheWindow(Qt::Key_O);
    // No name is queued, so both dialogs are cancelled; what counts is that they came up. The
    // proposed names are empty since no file has been opened or saved.
    EXPECT_EQ(chooser.TakeAsked(), (std::vector<std::pair<TFileDialogKind, std::string>>{
                                       {TFileDialogKind::Save, ""}, {TFileDialogKind::Open, ""}}));
    EXPECT_EQ(form->StringGrid1.Cells(1, 1), "2");
    EXPECT_EQ(form->Edit2.Text(), "0,001");
}

// As a file manager drops one: the URL of its path, bytes that are not UTF-8 percent-encoded.
// Says whether the drag and the drop were taken.
std::pair<bool, bool> Drop(QWidget* window, const std::string& path) {
    QMimeData data;
    // Built as raw bytes rather than through QUrl and QString, which would not carry bytes that
    // are not UTF-8. The slash is kept out of the encoding, and a line of the list ends in \r\n.
    data.setData("text/uri-list",
                 "file://" + QByteArray::fromStdString(path).toPercentEncoding("/") + "\r\n");
    const QPoint at(400, 30);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    return {enter.isAccepted(), drop.isAccepted()};
}

class ADroppedFile : public SystemFileCommands, public testing::WithParamInterface<const char*> {};

// The drag is taken, and the file opens once the drop has ended, whatever bytes its name holds.
TEST_P(ADroppedFile, Opens) {
    WriteSystemFile(In(GetParam()), {"0,5", {{"7", "14"}}});
    EXPECT_EQ(Drop(form->Handle(), In(GetParam())), std::make_pair(true, true));
    // The file has order 1, so the order reaching 1 marks the opening, which runs after the drop
    // has returned.
    EXPECT_TRUE(QTest::qWaitFor([] { return Order == 1; }, 1000));
    EXPECT_EQ(InTheWindow().Rows, (Rows{{"7", "14"}}));
    EXPECT_EQ(form->Edit2.Text(), "0,5");
    // Saved again under the name it came by.
    chooser.Choose(In(GetParam()));
    PressInTheWindow(Qt::Key_S);
    EXPECT_EQ(chooser.TakeAsked().back(), std::make_pair(TFileDialogKind::Save, In(GetParam())));
    // A name whose bytes had been altered on the way would have made a second file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

INSTANTIATE_TEST_SUITE_P(SystemFileCommands, ADroppedFile,
                         testing::Values("dropped.tsv", "система 100%.tsv", "bad\xFF\xFEname.tsv"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // file names cannot serve and the index picks a word.
                             return std::string(info.index == 0   ? "PlainName"
                                                : info.index == 1 ? "BlankAndPercentSign"
                                                                  : "NameNotUtf8");
                         });

TEST_F(SystemFileCommands, TheGridsOfTheSystemOfferTheFileCommands) {
    for (TStringGrid* grid : {&form->StringGrid1, &form->StringGrid2}) {
        grid->SetFocus();
        const SeenMenu menu = WatchMenu(*form->Handle(), [] { Press(Qt::Key_Menu); });
        for (const std::string& item : {OpenItem, SaveItem, NewItem})
            EXPECT_TRUE(menu.captions.contains(QString::fromStdString(item))) << item;
    }
}

TEST_F(SystemFileCommands, NoFileCommandStartsDuringASolve) {
    UseOrder(MaxOrder);
    EnterDriftingBlocks("1");
    // A name is waiting, so a save that did start would leave s.tsv behind and not end as
    // cancelled.
    chooser.Choose(In("s.tsv"));
    WriteSystemFile(In("dropped.tsv"), {"0,5", {{"7", "14"}}});
    int ticks = 0;
    // Called repeatedly during the solve with the progress window until it returns true. The
    // attempts are made in three rounds, and the third ends by clicking the window's button.
    SolveActingMeanwhile([&](QWidget* progress) {
        for (Qt::Key key : {Qt::Key_O, Qt::Key_S})
            QTest::keyClick(progress, key, Qt::ControlModifier);
        QTest::keyClick(form->Handle(), Qt::Key_S, Qt::ControlModifier);
        // The dragging program is told that the drop was refused.
        EXPECT_EQ(Drop(form->Handle(), In("dropped.tsv")), std::make_pair(false, false));
        if (++ticks < 3) return false;
        ClickAsTheUser(progress->findChild<QPushButton*>());
        return true;
    });
    dialogs.TakeMessages();
    EXPECT_TRUE(chooser.TakeAsked().empty());
    EXPECT_FALSE(fs::exists(In("s.tsv")));
    // An opening put off until after the drop would run here, and order 1 would then show that it
    // got through.
    QApplication::processEvents();
    EXPECT_EQ(Order, MaxOrder);
}

}  // namespace
