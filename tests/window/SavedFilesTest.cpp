// What the window makes of the one careful writer: the old content that an interrupted save left
// beside a file is offered back when the file is next opened or saved, and a report that cannot
// be written leaves the old one whole and says why.
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/FileErrorTexts.hpp"
#include "files/FileSteps.hpp"
#include "files/SaveLeftovers.hpp"
#include "system/SystemFile.hpp"
#include "tests/support/FileChooser.hpp"
#include "tests/system/FileHelpers.hpp"
#include "tests/window/WindowFixture.hpp"
#include "ui/Application.hpp"

namespace {

const TSystemTexts OldSystem{"0,5", {{"4", "1", "5"}, {"1", "4", "5"}}};
const TSystemTexts NewSystem{"0,1", {{"9", "9"}}};

std::string Question(const std::string& file, const std::string& copy) {
    return "Найдена копия прежнего содержимого файла «" + file +
           "», оставшаяся от прерванного сохранения: «" + copy +
           "».\rОткрыть систему из этой копии? Копия будет удалена, система останется в окне "
           "несохранённой. Если нет, копия останется на месте.";
}

class SavedFiles : public Window {
  protected:
    // A file with another hard link, whose in-place save of NewSystem a crash cut after the new
    // content was written over the old and before it was cut to length.
    std::string CrashedSave() {
        const std::string file = In("s.tsv");
        WriteSystemFile(file, OldSystem);
        fs::create_hard_link(file, In("other.tsv"));
        const pid_t child = ::fork();
        if (child == 0) {
            TFileSteps steps;
            steps.Truncate = [](int, off_t) -> int { ::_exit(9); };
            SetFileSteps(steps);
            WriteSystemFile(file, NewSystem);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
        return file;
    }
    std::string In(const std::string& name) const {
        return folder.filePath(QString::fromStdString(name)).toStdString();
    }

    QTemporaryDir folder;
    FileChooser chooser;
};

TEST_F(SavedFiles, TheOldContentACrashLeftIsOfferedWhenTheFileIsOpened) {
    const std::string file = CrashedSave();
    const std::string copy = FoundOldCopy(file);
    ASSERT_NE(copy, "");

    // Declined, the copy stays and the file opens as it is, if it can.
    dialogs.AnswerQuestions(false);
    RunHandler([&] { form->FileCommands.OpenSystem(In("other.tsv")); });
    EXPECT_EQ(dialogs.TakeQuestions(), std::vector<std::string>{Question(In("other.tsv"), copy)});
    dialogs.TakeErrors();
    EXPECT_EQ(FoundOldCopy(file), copy);

    // Taken, the old system is in the window as the file's, not yet saved, and the copy goes.
    dialogs.AnswerQuestions(true);
    RunHandler([&] { form->FileCommands.OpenSystem(file); });
    dialogs.TakeQuestions();
    EXPECT_EQ(form->Edit2.Text(), "0,5");
    EXPECT_EQ(form->StringGrid1.Cells(1, 2), "1");
    EXPECT_EQ(form->StringGrid2.Cells(0, 2), "5");
    EXPECT_EQ(form->Caption(), "Form1 — s.tsv*");
    EXPECT_EQ(FoundOldCopy(file), "");
    EXPECT_FALSE(fs::exists(copy));
}

TEST_F(SavedFiles, TheOldContentACrashLeftIsOfferedBeforeTheFileIsSavedOver) {
    const std::string file = CrashedSave();
    const std::string copy = FoundOldCopy(file);
    UseOrder(1);
    EnterSystem({{"7"}}, {"8"});
    dialogs.AnswerQuestions(false);
    chooser.Choose(file);
    RunHandler([&] { form->FileCommands.SaveItemClick(); });
    EXPECT_EQ(dialogs.TakeQuestions(), std::vector<std::string>{Question(file, copy)});
    EXPECT_EQ(ReadSystemFile(In("other.tsv")).Rows, (Rows{{"7", "8"}}));
    EXPECT_EQ(FoundOldCopy(file), copy);
    EXPECT_EQ(ReadSystemFile(copy).Rows, OldSystem.Rows);
}

enum class Step { Write, Sync, Rename };

// The report's first call of each step fails, as a full disk fails a write after part of it.
TEST_F(SavedFiles, AReportThatCannotBeWrittenLeavesTheOldOneWholeAndSaysWhy) {
    UseOrder(2);
    EnterSystem({{"4", "1"}, {"1", "4"}}, {"5", "5"});
    TypePrecision("0,001");
    Solve();
    ASSERT_TRUE(dialogs.TakeMessages().empty());
    const std::string pdf = In("отчёт.pdf");
    RunHandler([&] {
        chooser.Choose(pdf);
        form->ReportCommands.SaveReportItemClick();
    });
    dialogs.TakeLinesAsked();  // the first report asks who hands it in
    const std::string old = Bytes(pdf);
    ASSERT_TRUE(old.starts_with("%PDF"));
    for (const auto& [step, error] : {std::pair{Step::Write, ENOSPC}, std::pair{Step::Sync, EIO},
                                      std::pair{Step::Rename, EIO}}) {
        SCOPED_TRACE(int(step));
        TFileSteps steps;
        if (step == Step::Write)
            steps.Write = [](int fd, const char* data, std::size_t size) -> ssize_t {
                if (::write(fd, data, size / 2) < 0) return -1;
                errno = ENOSPC;
                return -1;
            };
        if (step == Step::Sync) steps.Sync = [](int) { return errno = EIO, -1; };
        if (step == Step::Rename)
            steps.Rename = [](const char*, const char*) { return errno = EIO, -1; };
        const TFileSteps previous = SetFileSteps(steps);
        RunHandler([&] {
            chooser.Choose(pdf);
            form->ReportCommands.SaveReportItemClick();
        });
        SetFileSteps(previous);
        EXPECT_EQ(dialogs.TakeErrors(),
                  std::vector<std::string>{"Не удалось записать отчёт в файл «" + pdf + "».\r" +
                                           FileErrorText(error)});
        EXPECT_EQ(Bytes(pdf), old);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path().toStdString()),
                                fs::directory_iterator()),
                  1);
    }
}

}  // namespace
