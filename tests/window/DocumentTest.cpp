#include <private/qguiapplication_p.h>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>

#include "system/KeptSystem.hpp"
#include "system/SystemFile.hpp"
#include "tests/support/FileChooser.hpp"
#include "tests/support/MenuWatcher.hpp"
#include "tests/window/LongSolve.hpp"
#include "ui/ProgramEndings.hpp"
#include "ui/StateFile.hpp"
#include "ui/StateFileList.hpp"
#include "window/KeptSystems.hpp"

// The window as a document: block changes taken back with Отменить and made again with Вернуть,
// byte for byte; the caption; the systems kept at closing and restored at a later start.
namespace {

namespace fs = std::filesystem;

class Document : public LongSolve {
  public:
    // No system kept by another case is offered.
    void SetUp() override {
        fs::remove_all(StateFolder());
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

    // The kept systems the menu of A offers, newest first, as "time — file, порядок n".
    std::vector<std::string> Offered() const {
        form->StringGrid1.SetFocus();
        std::vector<std::string> offered;
        for (const QString& caption :
             WatchMenu(*form->Handle(), [] { Press(Qt::Key_Menu); }).captions)
            if (caption.startsWith(QStringLiteral("Восстановить систему… → ")))
                offered.push_back(caption.section(QStringLiteral(" → "), 1).toStdString());
        return offered;
    }
    void Restore(std::size_t k) const { Choose("Восстановить систему… → " + Offered().at(k)); }

    // What the kept entries hold, newest first.
    static std::vector<TKeptSystem> Kept() {
        std::vector<TKeptSystem> kept;
        for (const TKeptEntry& entry : TKeptSystems::List())
            kept.push_back(ParseKeptSystem(ReadStateFile(entry.Name).value()));
        return kept;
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
    EXPECT_EQ(Offered(), std::vector<std::string>{});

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
    const std::vector<std::string> offered = Offered();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_TRUE(offered[0].ends_with(" — a.tsv, порядок 2")) << offered[0];
    form->StringGrid1.SetCells(1, 1, "typed");
    form->Edit2.SetText("0,1");
    dialogs.AnswerQuestions(true);
    Restore(0);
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

// The typing survives a later start closed at once, and a close of the file unchanged; each
// close that keeps adds an entry, the newest first.
TEST_F(Document, ClosesOfAnEmptyOrUnchangedWindowKeepNothingAndLoseNothing) {
    WriteSystemFile(In("a.tsv"), {"0,5", {{"5", "6"}}});
    form->FileCommands.OpenSystem(In("a.tsv"));
    form->StringGrid1.SetCells(1, 1, "typed");
    Restart();
    Restart();
    form->FileCommands.OpenSystem(In("a.tsv"));
    Restart();
    std::vector<TKeptSystem> kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].Cells.At(1, 1), "typed");
    EXPECT_EQ(kept[0].FileName, In("a.tsv"));

    form->StringGrid1.SetCells(1, 1, "second");
    Restart();
    kept = Kept();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].Cells.At(1, 1), "second");
    EXPECT_EQ(kept[0].FileName, "");
    EXPECT_EQ(kept[1].Cells.At(1, 1), "typed");
    EXPECT_EQ(Offered().size(), 2u);
}

TEST_F(Document, TwoWindowsClosedTogetherKeepBoth) {
    auto second = CreateForm<TForm1>();
    second->Show();
    form->StringGrid1.SetCells(1, 1, "first");
    second->StringGrid1.SetCells(1, 1, "second");
    second->Close();
    form->Close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Visible() && !second->Visible(); }, 2000));
    const std::vector<TKeptSystem> kept = Kept();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].Cells.At(1, 1), "first");
    EXPECT_EQ(kept[1].Cells.At(1, 1), "second");
}

// Opened by a name relative to the folder the program started in, kept by its whole path.
TEST_F(Document, AKeptSystemNamesItsFileByItsWholePath) {
    WriteSystemFile(In("a.tsv"), {"0,5", {{"5", "6"}}});
    const fs::path started = fs::current_path();
    fs::current_path(folder);
    form->FileCommands.OpenSystem("a.tsv");
    form->StringGrid1.SetCells(1, 1, "typed");
    Restart();
    fs::current_path(started);
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(Kept()[0].FileName, In("a.tsv"));
}

// Within its period of a change, however often the window changes; a save takes the entry
// away again, the system being in its file, and the close then keeps nothing.
TEST_F(Document, WhileTheSystemDiffersFromItsFileItIsKeptEveryPeriod) {
    Restart([] { TKeptSystemCommands::SetAutosavePeriod(std::chrono::milliseconds(50)); });
    TKeptSystemCommands::SetAutosavePeriod(std::chrono::seconds(30));
    QTest::qWait(150);
    EXPECT_EQ(Kept().size(), 0u);
    for (const char* text : {"1", "2"}) {
        form->StringGrid1.SetCells(1, 1, text);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Kept().size() == 1 && Kept()[0].Cells.At(1, 1) == text; }, 1000))
            << text;
    }
    chooser.Choose(In("a.tsv"));
    Choose("Сохранить систему…");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Kept().empty(); }, 1000));
    Restart();
    EXPECT_EQ(Kept().size(), 0u);
}

// The close keeps the system in the entry the period wrote: one entry for the window.
TEST_F(Document, TheCloseTakesThePlaceOfTheEntryThePeriodWrote) {
    Restart([] { TKeptSystemCommands::SetAutosavePeriod(std::chrono::milliseconds(50)); });
    TKeptSystemCommands::SetAutosavePeriod(std::chrono::seconds(30));
    form->StringGrid1.SetCells(1, 1, "1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Kept().size() == 1; }, 1000));
    form->StringGrid1.SetCells(1, 1, "closed");
    Restart();
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(Kept()[0].Cells.At(1, 1), "closed");
}

// The session manager asks before the session ends; the window stays open.
TEST_F(Document, TheSessionManagersRequestKeepsTheSystem) {
    form->StringGrid1.SetCells(1, 1, "session");
    WatchProgramEndings();
    static_cast<QGuiApplicationPrivate*>(QObjectPrivate::get(qGuiApp))->commitData();
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(Kept()[0].Cells, form->Grids.CellsShown());
    EXPECT_TRUE(form->Visible());
}

// The newest twenty, none older than thirty days: the oldest go when a close keeps another.
TEST_F(Document, KeptSystemsAreTheNewestTwentyOfThirtyDays) {
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    const std::int64_t day = 24 * 3600 * 1000;
    std::vector<std::string> names;
    ASSERT_TRUE(MakeStateFolder("kept"));
    for (int k = 1; k <= 20; ++k) {
        names.push_back("kept/" + std::to_string(now - k * 1000) + "-1-" + std::to_string(k));
        TKeptSystem kept;
        kept.Cells.Order = k;
        ASSERT_TRUE(WriteStateFile(names.back(), FormatKeptSystem(kept)));
    }
    ASSERT_TRUE(
        WriteStateFile("kept/" + std::to_string(now - 31 * day) + "-1-99", FormatKeptSystem({})));
    form->StringGrid1.SetCells(1, 1, "newest");
    Restart();
    std::vector<std::string> expected = {TKeptSystems::List().front().Name};
    expected.insert(expected.end(), names.begin(), names.end() - 1);
    std::vector<std::string> listed;
    for (const TKeptEntry& entry : TKeptSystems::List()) listed.push_back(entry.Name);
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(Offered().size(), 20u);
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
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(Kept()[0].Cells, form->Grids.CellsShown());
}

// A logout while the kept systems are listed: the submenu and the menu under it go, and the
// window closes.
TEST_F(Document, AClosingUnderTheListOfKeptSystemsClosesTheWindow) {
    form->StringGrid1.SetCells(1, 1, "kept");
    Restart();
    bool listed = false;
    QTimer::singleShot(100, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (QAction* action : menu != nullptr ? menu->actions() : QList<QAction*>())
            if (action->text() == QStringLiteral("Восстановить систему…"))
                menu->setActiveAction(action);
    });
    QTimer::singleShot(400, [&] {
        const auto* submenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        listed = submenu != nullptr && submenu->actions().size() == 1 &&
                 submenu->actions()[0]->text().endsWith(QStringLiteral(" — без файла, порядок 5"));
        form->Close();
    });
    form->StringGrid1.SetFocus();
    Press(Qt::Key_Menu);
    EXPECT_TRUE(listed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Visible(); }, 1000));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The one file earlier versions kept is offered as the newest entry was, and refused whole
// when it does not parse.
TEST_F(Document, AKeptSystemThatDoesNotParseIsRefusedWithANote) {
    Restart([] {
        ASSERT_TRUE(WriteStateFile("closed-system", "Jacobi: система при закрытии, 1\nA 1 51=7\n"));
    });
    EXPECT_FALSE(ReadStateFile("closed-system"));
    const std::vector<std::string> entries = ListStateFiles("kept");
    ASSERT_EQ(entries.size(), 1u);
    const TSystemCells before = form->Grids.CellsShown();
    ASSERT_EQ(Offered().size(), 1u);
    EXPECT_TRUE(Offered()[0].ends_with(" — файл повреждён")) << Offered()[0];
    Restore(0);
    EXPECT_EQ(dialogs.TakeMessages(),
              std::vector<std::string>{"Систему, бывшую при закрытии, восстановить нельзя: файл «" +
                                       StateFolder() + '/' + entries[0] +
                                       "» повреждён.\rСтрока 2: номер «51» "
                                       "вне допустимых пределов."});
    EXPECT_EQ(form->Grids.CellsShown(), before);
}

}  // namespace
