#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <filesystem>
#include <functional>

#include "system/KeptSystem.hpp"
#include "system/SystemFile.hpp"
#include "tests/support/FileChooser.hpp"
#include "tests/support/MenuWatcher.hpp"
#include "tests/window/LongSolve.hpp"
#include "ui/StateFile.hpp"

// The window as a document: block changes taken back with Отменить and made again with Вернуть,
// byte for byte; the caption; the system kept at closing and restored at the next start.
namespace {

namespace fs = std::filesystem;

class Document : public LongSolve {
  public:
    void SetUp() override {
        LongSolve::SetUp();
        std::string pattern = (fs::temp_directory_path() / "document-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(folder); }

    // From the menu of A, as the user chooses it.
    void Choose(const std::string& item) const {
        form->StringGrid1.SetFocus();
        WatchMenu(
            *form->Handle(), [] { Press(Qt::Key_Menu); }, QString::fromStdString(item));
    }

    std::string In(const std::string& name) const { return (folder / name).string(); }

    // Screen readers read the window by its caption.
    void ExpectCaption(const std::string& caption) const {
        EXPECT_EQ(form->Caption(), caption);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(form->Handle())
                      ->text(QAccessible::Name)
                      .toStdString(),
                  caption);
    }

    // The program closed and started again, as the user does; meanwhile is done between the two.
    void Restart(const std::function<void()>& meanwhile = {}) {
        form->Close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Visible(); }, 2000));
        form.reset();
        if (meanwhile) meanwhile();
        form = CreateForm<TForm1>();
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Handle()));
    }

    static std::string RestoreItem() {
        return "Восстановить систему, бывшую при закрытии (" + StateFileTime("closed-system") + ")";
    }

    fs::path folder;
    FileChooser chooser;
};

// Texts no key filter would let through, and an empty value that empties its cell.
const char* const Block = "-1,5\t x \n√2\t";

TEST_F(Document, APasteIsTakenBackAndMadeAgainLeavingTypedCellsAlone) {
    UseOrder(3);
    EnterSystem({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}}, {"10", "11", "12"});
    const TSystemCells before = form->Grids.CellsShown();
    QApplication::clipboard()->setText(QString::fromUtf8(Block));
    form->StringGrid1.SetCurrentCell(2, 2);
    dialogs.AnswerQuestions(true);
    Press(Qt::Key_Insert, Qt::ShiftModifier);
    const TSystemCells after = form->Grids.CellsShown();
    ASSERT_EQ(dialogs.TakeQuestions().size(), 1u);
    ASSERT_EQ(after.At(2, 3), " x ");
    ASSERT_EQ(after.At(3, 3), "");
    form->StringGrid2.SetCells(0, 1, "typed since");

    Choose("Отменить");
    TSystemCells expected = before;
    expected.B[0] = "typed since";
    EXPECT_EQ(form->Grids.CellsShown(), expected);
    Choose("Вернуть");
    expected = after;
    expected.B[0] = "typed since";
    EXPECT_EQ(form->Grids.CellsShown(), expected);
}

// Taking back an Open gives back the order, every hidden cell and the file the system had, so
// that Save proposes that file and not the one opened.
TEST_F(Document, AnOpenIsTakenBackWithTheFileAndMadeAgain) {
    UseOrder(4);
    EnterSystem({{"1", "", "", "x"}}, {"2"});
    UseOrder(2);
    form->Edit2.SetText("0,5");
    const TSystemCells before = form->Grids.CellsShown();
    const std::string path = In("three.tsv");
    WriteSystemFile(
        path, {"1E-9", {{"3", "0", "0", "1"}, {"0", "3", "0", "2"}, {"0", "0", "3", " \xC2\xA0"}}});
    dialogs.AnswerQuestions(true);
    chooser.Choose(path);
    Choose("Открыть систему…");
    ASSERT_EQ(dialogs.TakeQuestions().size(), 1u);
    const TSystemCells after = form->Grids.CellsShown();
    ASSERT_EQ(after.Order, 3);

    Choose("Отменить");
    EXPECT_EQ(form->Grids.CellsShown(), before);
    EXPECT_EQ(form->StringGrid1.RowCount(), 3);
    Choose("Сохранить систему…");  // cancelled
    EXPECT_EQ(chooser.TakeAsked().back(), std::make_pair(TFileDialogKind::Save, std::string()));
    Choose("Вернуть");
    EXPECT_EQ(form->Grids.CellsShown(), after);
    Choose("Сохранить систему…");
    EXPECT_EQ(chooser.TakeAsked().back(), std::make_pair(TFileDialogKind::Save, path));
}

// Typed by hand, a change shows as a * until the text is typed back or the system is saved.
TEST_F(Document, TheCaptionNamesTheFileAndMarksAChangeSinceOpenOrSave) {
    ExpectCaption("Form1");
    WriteSystemFile(In("a.tsv"), {"0,5", {{"5", "6"}}});
    chooser.Choose(In("a.tsv"));
    Choose("Открыть систему…");
    ExpectCaption("Form1 — a.tsv");
    form->StringGrid1.SetFocus();
    Type("7");
    ExpectCaption("Form1 — a.tsv*");
    Press(Qt::Key_Backspace);
    Type("5");
    ExpectCaption("Form1 — a.tsv");
    UseOrder(2);
    ExpectCaption("Form1 — a.tsv*");
    chooser.Choose(In("b.tsv"));
    Choose("Сохранить систему…");
    ExpectCaption("Form1 — b.tsv");
    Choose("Отменить");
    ExpectCaption("Form1");
    Choose("Вернуть");
    ExpectCaption("Form1 — a.tsv");
}

// Texts no file of systems could hold, hidden cells beyond the order, the file and its change:
// all of it comes back, and the restore is one step that Отменить takes back.
TEST_F(Document, ClosingKeepsTheSystemAndTheNextStartOffersItBack) {
    Restart([] { fs::remove_all(StateFolder()); });
    form->StringGrid1.SetFocus();
    const SeenMenu first = WatchMenu(*form->Handle(), [] { Press(Qt::Key_Menu); });
    EXPECT_FALSE(first.captions.join('|').contains(QStringLiteral("Восстановить")));

    WriteSystemFile(In("a.tsv"), {"0,5", {{"5", "6"}}});
    chooser.Choose(In("a.tsv"));
    Choose("Открыть систему…");
    form->StringGrid1.SetCells(4, 4, "hidden\\n");
    UseOrder(2);
    EnterSystem({{"a\tb", "line\nbreak"}, {"\r\\0", ""}}, {"7", "-"});
    const TSystemCells kept = form->Grids.CellsShown();
    const TSystemCells fresh = [&] {
        Restart();
        return form->Grids.CellsShown();
    }();
    EXPECT_EQ(form->Caption(), "Form1");
    form->StringGrid1.SetCells(1, 1, "typed");
    form->Edit2.SetText("0,1");
    dialogs.AnswerQuestions(true);
    Choose(RestoreItem());
    EXPECT_EQ(dialogs.TakeQuestions().size(), 1u);
    EXPECT_EQ(form->Grids.CellsShown(), kept);
    EXPECT_EQ(form->Caption(), "Form1 — a.tsv*");
    Choose("Отменить");
    TSystemCells typed = fresh;
    typed.At(1, 1) = "typed";
    typed.Precision = "0,1";
    EXPECT_EQ(form->Grids.CellsShown(), typed);
    EXPECT_EQ(form->Caption(), "Form1");
}

// The newest first, at most eight, kept from one run to the next; a file gone since says so and
// leaves the list.
TEST_F(Document, RecentSystemsAreTheLastEightFilesOpenedOrSaved) {
    dialogs.AnswerQuestions(true);
    for (int k = 1; k <= 9; ++k) {
        const std::string name = std::to_string(k) + ".tsv";
        WriteSystemFile(In(name), {"1", {{std::to_string(k), "1"}}});
        chooser.Choose(In(name));
        Choose(k < 9 ? "Открыть систему…" : "Сохранить систему…");
    }
    dialogs.TakeQuestions();
    Restart();
    const auto listed = [&] {
        form->StringGrid2.SetFocus();
        QStringList recent;
        for (const QString& caption :
             WatchMenu(*form->Handle(), [] { Press(Qt::Key_Menu); }).captions)
            if (caption.startsWith(QStringLiteral("Недавние системы → ")))
                recent << caption.section(QStringLiteral(" → "), 1);
        return recent;
    };
    QStringList expected;
    for (int k = 9; k >= 2; --k) expected << QString::fromStdString(In(std::to_string(k) + ".tsv"));
    EXPECT_EQ(listed(), expected);

    fs::remove(In("9.tsv"));
    Choose("Недавние системы → " + In("9.tsv"));
    EXPECT_EQ(dialogs.TakeMessages(),
              std::vector<std::string>{"Файла «" + In("9.tsv") +
                                       "» больше нет.\rОн убран из недавних систем."});
    expected.removeFirst();
    EXPECT_EQ(listed(), expected);
    Choose("Недавние системы → " + In("5.tsv"));
    EXPECT_EQ(form->StringGrid1.Cells(1, 1), "5");
    expected.move(3, 0);
    EXPECT_EQ(listed(), expected);
}

// A close asked for during a solve keeps the system once the solve has stopped.
TEST_F(Document, AClosingDuringASolveKeepsTheSystem) {
    UseOrder(MaxOrder);
    EnterDriftingBlocks("1");
    SolveActingMeanwhile([&](QWidget*) {
        form->Close();
        return true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Visible(); }, 5000));
    EXPECT_EQ(ParseKeptSystem(ReadStateFile("closed-system").value()).Cells,
              form->Grids.CellsShown());
}

TEST_F(Document, AKeptSystemThatDoesNotParseIsRefusedWithANote) {
    Restart([] {
        ASSERT_TRUE(WriteStateFile("closed-system", "Jacobi: система при закрытии, 1\nA 1 51=7\n"));
    });
    const TSystemCells before = form->Grids.CellsShown();
    Choose(RestoreItem());
    EXPECT_EQ(dialogs.TakeMessages(),
              std::vector<std::string>{"Систему, бывшую при закрытии, восстановить нельзя: файл «" +
                                       StateFolder() +
                                       "/closed-system» повреждён.\rСтрока 2: номер «51» "
                                       "вне допустимых пределов."});
    EXPECT_EQ(form->Grids.CellsShown(), before);
}

}  // namespace
