// The files the program keeps for itself, its state and its settings, written through the one
// careful writer: a fault at any step leaves the old file whole and gives the reason; a kept
// file is its owner's alone; whatever lies in their place, reading them at start returns at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "files/FileErrorTexts.hpp"
#include "files/FileSteps.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/system/FileHelpers.hpp"
#include "ui/Settings.hpp"
#include "ui/StateFile.hpp"

namespace {

std::string SettingsPath() {
    return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/Jacobi/Jacobi.conf"))
        .toStdString();
}

enum class Step { Write, Sync, Rename };

// The steps with the `at`-th call of one failing with EIO, a write after half its bytes.
TFileSteps Faulty(Step step, int at, bool& fired) {
    auto calls = std::make_shared<int>(0);
    auto fails = [=, &fired](Step called) {
        if (called != step || ++*calls != at) return false;
        fired = true;
        errno = EIO;
        return true;
    };
    return {[=](int fd, const char* data, std::size_t size) -> ssize_t {
                if (!fails(Step::Write)) return ::write(fd, data, size);
                if (::write(fd, data, size / 2) < 0) return -1;
                errno = EIO;
                return -1;
            },
            [=](int fd) { return fails(Step::Sync) ? -1 : ::fsync(fd); },
            {},
            [=](const char* from, const char* to) {
                return fails(Step::Rename) ? -1 : std::rename(from, to);
            }};
}

struct Kind {
    const char* name;
    std::string path;
    // Writes a new content through the program's own writer; raises with the reason.
    std::function<void()> write;
    // Writes an old content the same way, faultless.
    std::function<void()> writeOld;
};

void PrintTo(const Kind& kind, std::ostream* out) {
    *out << kind.name;
}

const Kind KeptSystem{"KeptSystem", "kept/1", [] { ReplaceStateFile("kept/1", "new system"); },
                      [] { ReplaceStateFile("kept/1", "old system"); }};
const Kind RecentSystems{"RecentSystems", "",
                         [] {
                             WriteSettingList("recent systems", {"/new.tsv", "/other.tsv"});
                         },
                         [] { WriteSettingList("recent systems", {"/old.tsv"}); }};

class AFaultWhileWriting : public testing::TestWithParam<std::tuple<Kind, Step>> {
  protected:
    void TearDown() override { SetFileSteps({}); }
};

// Each call of the step fails in turn, until a write makes no call it could fail at.
TEST_P(AFaultWhileWriting, LeavesTheOldFileWholeAndSaysWhy) {
    const auto& [kind, step] = GetParam();
    const std::string path = kind.path.empty() ? SettingsPath() : StateFolder() + '/' + kind.path;
    kind.writeOld();
    const std::string old = Bytes(path);
    ASSERT_FALSE(old.empty());
    for (int at = 1; at < 10; ++at) {
        SCOPED_TRACE("call " + std::to_string(at));
        bool fired = false;
        SetFileSteps(Faulty(step, at, fired));
        std::string said = "written";
        try {
            kind.write();
        } catch (const std::runtime_error& error) {
            said = error.what();
        }
        SetFileSteps({});
        if (!fired || said == "written") {
            EXPECT_EQ(said, "written");
            EXPECT_NE(Bytes(path), old);
            return;
        }
        EXPECT_EQ(Bytes(path), old);
        EXPECT_TRUE(said.ends_with(FileErrorText(EIO))) << said;
    }
    ADD_FAILURE() << "the write never got past its faults";
}

std::string KindAndStep(const testing::TestParamInfo<std::tuple<Kind, Step>>& info) {
    static const char* const steps[] = {"Write", "Sync", "Rename"};
    return std::string(std::get<0>(info.param).name) + "FailingAt" +
           steps[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(ProgramFiles, AFaultWhileWriting,
                         testing::Combine(testing::Values(KeptSystem, RecentSystems),
                                          testing::Values(Step::Write, Step::Sync, Step::Rename)),
                         KindAndStep);

// Like an editor's swap file, a kept system is no one's to read but its owner's, whatever the
// umask; the folders on its way are made as they are needed.
TEST(ProgramFiles, AKeptSystemIsReadableByItsOwnerAlone) {
    const mode_t mask = ::umask(0);
    const bool written = WriteStateFile("kept/sub/one", "system");
    ::umask(mask);
    ASSERT_TRUE(written);
    struct stat status {};
    ASSERT_EQ(::stat((StateFolder() + "/kept/sub/one").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadStateFile("kept/sub/one"), "system");
}

struct Hostile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

void PrintTo(const Hostile& file, std::ostream* out) {
    *out << file.name;
}

class AHostileFileAtStart : public testing::TestWithParam<Hostile> {};

// Read as the window reads them when it starts: with nothing, as if there were no file, and
// written afresh afterwards. A read that waited on the pipe or read /dev/zero to its end would
// never come back.
TEST_P(AHostileFileAtStart, IsReadAsNothingAndReplacedByTheNextWrite) {
    const std::string state = StateFolder() + "/closed-system";
    const std::string settings = SettingsPath();
    for (const std::string& path : {state, settings}) {
        fs::create_directories(fs::path(path).parent_path());
        fs::remove(path);
        GetParam().make(path);
    }
    EXPECT_EQ(ReadStateFile("closed-system"), std::nullopt);
    EXPECT_TRUE(ReadSettingList("recent systems").empty());
    EXPECT_TRUE(WriteStateFile("closed-system", "system"));
    EXPECT_EQ(ReadStateFile("closed-system"), "system");
    WriteSettingList("recent systems", {"/a.tsv"});
    EXPECT_EQ(ReadSettingList("recent systems"), std::vector<std::string>{"/a.tsv"});
    for (const std::string& path : {state, settings}) fs::remove(path);
}

INSTANTIATE_TEST_SUITE_P(ProgramFiles, AHostileFileAtStart,
                         testing::Values(Hostile{"Fifo",
                                                 [](const std::string& path) {
                                                     ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                                                 }},
                                         Hostile{"LinkToDevZero",
                                                 [](const std::string& path) {
                                                     fs::create_symlink("/dev/zero", path);
                                                 }},
                                         Hostile{"OneGigabyteSparse",
                                                 [](const std::string& path) {
                                                     std::ofstream(path, std::ios::binary).put('x');
                                                     fs::resize_file(path, std::uintmax_t(1) << 30);
                                                 }}),
                         CaseName<Hostile>);

}  // namespace
