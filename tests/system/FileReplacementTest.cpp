#include "files/FileReplacement.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "files/FileErrorTexts.hpp"
#include "files/FileSteps.hpp"
#include "files/SaveLeftovers.hpp"
#include "platform/DecimalSeparator.hpp"
#include "system/SystemFile.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/system/FileHelpers.hpp"

// Saving over files that have more to them than their content: links, other names, another
// owner, write protection, long and non-UTF-8 names. Whatever road the save takes, the file keeps
// all of that, and nothing of the save is left beside it or in the cache.
namespace {

const std::string Old = "Точность=0,5\n1\t2\n";
const TSystemTexts NewTexts{"1", {{"3", "4", "5"}, {"6", "7", "8"}}};
const std::string New = "Точность=1\n3\t4\t5\n6\t7\t8\n";

std::string NotSaved(const std::string& path) {
    return "Не удалось сохранить файл «" + path + "».\r";
}

struct stat StatusOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

// Every name under the folder, a link with what it leads to.
std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink()) name += " -> " + fs::read_symlink(entry.path()).string();
        names.insert(name);
    }
    return names;
}

// A folder nobody can reach, with a cache of its own the user nobody can write too.
class Files {
  public:
    Files() {
        fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_exec |
                                           fs::perms::others_exec | fs::perms::group_read |
                                           fs::perms::others_read);
        // The program's folder in the cache, where nobody's saves can put their copies.
        fs::create_directories(folder / "cache/jacobi");
        fs::permissions(folder / "cache", fs::perms::all);
        fs::permissions(folder / "cache/jacobi", fs::perms::all);
        ::setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
    }

    // Runs the save in a child, as nobody if asked, through the steps `faults` makes; says
    // "saved", or why not, a protected file and a fault that fired marked as such.
    using TFaults = std::function<TFileSteps(bool& fired)>;
    std::string Save(const std::string& path, bool asNobody, const TFaults& faults = {}) const {
        return InChild(asNobody, [&] {
            bool fired = false;
            if (faults) SetFileSteps(faults(fired));
            std::string said = "saved";
            try {
                WriteSystemFile(path, NewTexts);
            } catch (const EWriteProtected& error) {
                said = "[protected] " + std::string(error.what());
            } catch (const ESystemFile& error) {
                said = error.what();
            }
            return fired ? "[fault] " + said : said;
        });
    }

    TemporaryFolder folder;
};

enum class Road { Rename, InPlace, Refused };

struct Target {
    const char* name;
    // Makes the file, holding Old, and whatever is around it.
    std::function<void(const TemporaryFolder& folder)> make;
    std::string saved;  // the name the user saves to
    std::string file;   // the file it leads to
    bool asNobody;
    Road road;
    std::string alsoNamed = {};  // another name that shows the same file
};

void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}

class ASavedTarget : public Files, public testing::TestWithParam<Target> {};

TEST_P(ASavedTarget, KeepsItsLinksOwnerAndModeAndLeavesNothingBehind) {
    const Target& target = GetParam();
    target.make(folder);
    const std::string file = folder / target.file;
    const struct stat before = StatusOf(file);
    const std::set<std::string> listing = Listing(folder.Path());

    const std::string said = Save(folder / target.saved, target.asNobody);

    const struct stat after = StatusOf(file);
    switch (target.road) {
        case Road::Rename:
            EXPECT_EQ(said, "saved");
            EXPECT_NE(after.st_ino, before.st_ino);
            break;
        case Road::InPlace:
            EXPECT_EQ(said, "saved");
            EXPECT_EQ(after.st_ino, before.st_ino);
            break;
        case Road::Refused:
            EXPECT_EQ(said,
                      "[protected] " + NotSaved(folder / target.saved) + "Файл защищён от записи.");
            EXPECT_EQ(after.st_ino, before.st_ino);
            break;
    }
    EXPECT_EQ(Bytes(file), target.road == Road::Refused ? Old : New);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    if (!target.alsoNamed.empty()) {
        EXPECT_EQ(Bytes(folder / target.alsoNamed), Bytes(file));
    }
    EXPECT_EQ(Listing(folder.Path()), listing);
}

void Owned(const std::string& path, uid_t user, gid_t group, fs::perms mode) {
    ASSERT_EQ(::chown(path.c_str(), user, group), 0);
    fs::permissions(path, mode);
}

const fs::perms rw_r_____ = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
const fs::perms rw_r__r__ = rw_r_____ | fs::perms::others_read;
const fs::perms rw_rw_rw_ = rw_r__r__ | fs::perms::group_write | fs::perms::others_write;
const fs::perms r__r__r__ = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
const fs::perms r_xr_xr_x =
    r__r__r__ | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

// 125 × "я" and ".tsv": 254 bytes, one short of the longest name.
const std::string LongestName = [] {
    std::string name;
    for (int k = 0; k < 125; ++k) name += "я";
    return name + ".tsv";
}();

INSTANTIATE_TEST_SUITE_P(
    FileReplacement, ASavedTarget,
    testing::Values(
        Target{"Plain", [](const TemporaryFolder& f) { Put(f / "f.tsv", Old); }, "f.tsv", "f.tsv",
               false, Road::Rename},
        Target{"SymbolicLink",
               [](const TemporaryFolder& f) {
                   fs::create_directory(f / "real");
                   Put(f / "real/data.tsv", Old);
                   fs::create_symlink("real/data.tsv", f / "link.tsv");
               },
               "link.tsv", "real/data.tsv", false, Road::Rename, "link.tsv"},
        Target{"ChainOfLinksAcrossFolders",
               [](const TemporaryFolder& f) {
                   fs::create_directory(f / "real");
                   fs::create_directory(f / "links");
                   Put(f / "real/data.tsv", Old);
                   fs::create_symlink(f / "real/data.tsv", f / "links/absolute.tsv");
                   fs::create_symlink("links/absolute.tsv", f / "link.tsv");
               },
               "link.tsv", "real/data.tsv", false, Road::Rename, "link.tsv"},
        Target{"HardLink",
               [](const TemporaryFolder& f) {
                   Put(f / "f.tsv", Old);
                   fs::create_hard_link(f / "f.tsv", f / "other.tsv");
               },
               "f.tsv", "f.tsv", false, Road::InPlace, "other.tsv"},
        // Root can give the new file the old one's owner and group.
        Target{"AnotherOwnerAndGroupSavedByRoot",
               [](const TemporaryFolder& f) {
                   Put(f / "f.tsv", Old);
                   Owned(f / "f.tsv", Nobody, 100, rw_r_____);
               },
               "f.tsv", "f.tsv", false, Road::Rename},
        // A user who may write the file and its folder, but cannot give a file to its owner.
        Target{"AnotherOwnersFileSavedByAUser",
               [](const TemporaryFolder& f) {
                   fs::create_directory(f / "shared");
                   fs::permissions(f / "shared", fs::perms::all);
                   Put(f / "shared/f.tsv", Old);
                   Owned(f / "shared/f.tsv", 0, 100, rw_rw_rw_);
               },
               "shared/f.tsv", "shared/f.tsv", true, Road::InPlace},
        Target{"ReadOnlyForEveryone",
               [](const TemporaryFolder& f) {
                   Put(f / "f.tsv", Old);
                   fs::permissions(f / "f.tsv", r__r__r__);
               },
               "f.tsv", "f.tsv", false, Road::Refused},
        Target{"NotTheUsersToWriteInAFolderTheUserMayWrite",
               [](const TemporaryFolder& f) {
                   fs::create_directory(f / "shared");
                   fs::permissions(f / "shared", fs::perms::all);
                   Put(f / "shared/f.tsv", Old);
                   fs::permissions(f / "shared/f.tsv", rw_r__r__);
               },
               "shared/f.tsv", "shared/f.tsv", true, Road::Refused},
        Target{"WritableInAFolderTheUserCannotWrite",
               [](const TemporaryFolder& f) {
                   fs::create_directory(f / "closed");
                   Put(f / "closed/f.tsv", Old);
                   fs::permissions(f / "closed/f.tsv", rw_rw_rw_);
                   fs::permissions(f / "closed", r_xr_xr_x);
               },
               "closed/f.tsv", "closed/f.tsv", true, Road::InPlace},
        Target{"LongestName", [](const TemporaryFolder& f) { Put(f / LongestName, Old); },
               LongestName, LongestName, false, Road::Rename},
        Target{"NameNotUtf8", [](const TemporaryFolder& f) { Put(f / "bad\xFF\xFEname.tsv", Old); },
               "bad\xFF\xFEname.tsv", "bad\xFF\xFEname.tsv", false, Road::Rename}),
    CaseName<Target>);

// An immutable file is protected from root too, where the file system lets the test make one.
TEST(FileReplacement, AnImmutableFileIsRefusedAsProtected) {
    Files files;
    const std::string path = files.folder / "f.tsv";
    Put(path, Old);
    const int fd = ::open(path.c_str(), O_RDONLY);
    int flags = 0;
    ASSERT_GE(fd, 0);
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 ||
        (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)) {
        const int error = errno;
        ::close(fd);
        GTEST_SKIP() << "cannot make the file immutable here: " << std::strerror(error);
    }
    const std::string said = files.Save(path, false);
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
    EXPECT_EQ(said, "[protected] " + NotSaved(path) + "Файл защищён от записи.");
    EXPECT_EQ(Bytes(path), Old);
}

enum class Step { Write, Sync, Truncate, Rename };

// The `at`-th call of the step fails, with EIO, and so does every later one when `lasting`. A
// failing write has written the first half of its bytes. Says in `fired` whether it failed.
TFileSteps Faulty(Step step, int at, bool lasting, bool& fired) {
    auto calls = std::make_shared<int>(0);
    auto fails = [=, &fired](Step called) {
        if (called != step) return false;
        const int call = ++*calls;
        if (call < at || (call > at && !lasting)) return false;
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
            [=](int fd, off_t size) { return fails(Step::Truncate) ? -1 : ::ftruncate(fd, size); },
            [=](const char* from, const char* to) {
                return fails(Step::Rename) ? -1 : std::rename(from, to);
            }};
}

class AFaultAtAnyStep : public Files, public testing::TestWithParam<std::tuple<Target, Step>> {};

// Each call of the step fails in turn, until a save makes no call it could fail at.
TEST_P(AFaultAtAnyStep, LeavesTheWholeOldOrTheWholeNewContentAndNothingBeside) {
    const auto& [target, step] = GetParam();
    target.make(folder);
    const std::string file = folder / target.file;
    const std::set<std::string> listing = Listing(folder.Path());
    const std::string fault = "[fault] " + NotSaved(folder / target.saved);
    const std::string saved =
        FormatSystem(NewTexts, FieldSeparatorFor(target.saved, DecimalSeparator()));
    for (int at = 1; at < 20; ++at) {
        SCOPED_TRACE("call " + std::to_string(at));
        Put(file, Old);
        const std::string said = Save(folder / target.saved, target.asNobody,
                                      [&](bool& fired) { return Faulty(step, at, false, fired); });
        const std::string content = Bytes(file);
        EXPECT_TRUE(content == Old || content == saved) << content;
        if (!target.alsoNamed.empty()) {
            EXPECT_EQ(Bytes(folder / target.alsoNamed), content);
        }
        EXPECT_EQ(Listing(folder.Path()), listing);
        // The folder's sync, after the rename: the new content is in place and the save stands.
        if (said == "[fault] saved") {
            EXPECT_EQ(content, saved);
            continue;
        }
        if (!said.starts_with("[fault]")) {
            EXPECT_EQ(said, "saved");
            EXPECT_EQ(content, saved);
            return;
        }
        EXPECT_EQ(said.rfind(fault, 0), 0u) << said;
    }
    ADD_FAILURE() << "the save never got past its faults";
}

const Target PlainFile = {"Rename", [](const TemporaryFolder& f) { Put(f / "f.tsv", Old); },
                          "f.tsv",  "f.tsv",
                          false,    Road::Rename};
const Target HardLink = {"InPlace",
                         [](const TemporaryFolder& f) {
                             Put(f / "f.tsv", Old);
                             fs::create_hard_link(f / "f.tsv", f / "other.tsv");
                         },
                         "f.tsv",
                         "f.tsv",
                         false,
                         Road::InPlace,
                         "other.tsv"};
// The copy of the old content goes to the cache.
const Target ClosedFolder = {"InPlaceCopyInTheCache",
                             [](const TemporaryFolder& f) {
                                 fs::create_directory(f / "closed");
                                 Put(f / "closed/f.tsv", Old);
                                 fs::permissions(f / "closed/f.tsv", rw_rw_rw_);
                                 fs::permissions(f / "closed", r_xr_xr_x);
                             },
                             "closed/f.tsv",
                             "closed/f.tsv",
                             true,
                             Road::InPlace};

// A CSV file takes the same road as any other.
const Target CsvFile = {"RenameCsv", [](const TemporaryFolder& f) { Put(f / "f.csv", Old); },
                        "f.csv",     "f.csv",
                        false,       Road::Rename};

std::string RoadAndStep(const testing::TestParamInfo<std::tuple<Target, Step>>& info) {
    static const char* const steps[] = {"Write", "Sync", "Truncate", "Rename"};
    return std::string(std::get<0>(info.param).name) + "FailingAt" +
           steps[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    FileReplacement, AFaultAtAnyStep,
    testing::Combine(testing::Values(PlainFile, CsvFile, HardLink, ClosedFolder),
                     testing::Values(Step::Write, Step::Sync, Step::Truncate, Step::Rename)),
    RoadAndStep);

// Where even putting the old content back fails, the copy stays and the user is told where. It
// is found by the file whatever name leads to it, outlives later saves, and goes only when the
// user lets it.
TEST(FileReplacement, AFileThatCannotBePutBackKeepsItsCopyUntilTheUserLetsItGo) {
    Files files;
    HardLink.make(files.folder);
    fs::create_directory(files.folder / "sub");
    const std::set<std::string> listing = Listing(files.folder.Path());
    // The first write copies the old content aside; the second, to the file, fails for good.
    const std::string said = files.Save(files.folder / "f.tsv", false, [](bool& fired) {
        return Faulty(Step::Write, 2, true, fired);
    });
    const std::string told = "\rПрежнее содержимое файла сохранено в «";
    const std::size_t at = said.find(told);
    ASSERT_NE(at, std::string::npos) << said;
    const std::string copy = said.substr(at + told.size(), said.size() - at - told.size() - 3);
    EXPECT_EQ(Bytes(copy), Old);
    for (const std::string name : {"f.tsv", "other.tsv", "sub/../f.tsv"})
        EXPECT_EQ(FoundOldCopy(files.folder / name), copy) << name;

    ASSERT_EQ(files.Save(files.folder / "f.tsv", false), "saved");
    EXPECT_EQ(Bytes(files.folder / "f.tsv"), New);
    EXPECT_EQ(FoundOldCopy(files.folder / "f.tsv"), copy);
    RemoveOldCopies(files.folder / "other.tsv");
    EXPECT_EQ(FoundOldCopy(files.folder / "f.tsv"), "");
    EXPECT_EQ(Listing(files.folder.Path()), listing);
}

// A save killed halfway leaves its temporary file or its copy. The next save of the same file
// removes the temporary files, whatever spelling of its path either save was given; the copy of
// the old content, the only whole one left where the save was cut between the write and the
// truncation, stays and is found.
TEST(FileReplacement, ASaveAfterACrashRemovesItsTemporaryFilesButNeverTheOldContent) {
    Files files;
    fs::create_directory(files.folder / "sub");
    for (const std::string name : {"a.tsv", "b.tsv"}) Put(files.folder / name, Old);
    fs::create_hard_link(files.folder / "b.tsv", files.folder / "b-too.tsv");
    const std::set<std::string> listing = Listing(files.folder.Path());
    const auto crash = [](Step step) {
        return [step](bool&) {
            TFileSteps steps;
            if (step == Step::Rename)
                steps.Rename = [](const char*, const char*) -> int { ::_exit(9); };
            else  // after the new content is written over the old, before it is cut to length
                steps.Truncate = [](int, off_t) -> int { ::_exit(9); };
            return steps;
        };
    };
    files.Save(files.folder / "a.tsv", false, crash(Step::Rename));
    files.Save(files.folder / "b.tsv", false, crash(Step::Truncate));
    files.Save(files.folder / "sub/../a.tsv", false, crash(Step::Rename));
    ASSERT_EQ(Listing(files.folder.Path()).size(), listing.size() + 3);
    const std::string copy = FoundOldCopy(files.folder / "b-too.tsv");
    ASSERT_NE(copy, "");
    EXPECT_EQ(Bytes(copy), Old);
    EXPECT_NE(Bytes(files.folder / "b.tsv"), Old);

    ASSERT_EQ(files.Save(files.folder / "a.tsv", false), "saved");
    EXPECT_EQ(Listing(files.folder.Path()).size(), listing.size() + 1);
    ASSERT_EQ(files.Save(files.folder / "b.tsv", false), "saved");
    EXPECT_EQ(Bytes(files.folder / "b-too.tsv"), New);
    EXPECT_EQ(FoundOldCopy(files.folder / "b.tsv"), copy);
    EXPECT_EQ(Bytes(copy), Old);
    RemoveOldCopies(files.folder / "b.tsv");
    EXPECT_EQ(Listing(files.folder.Path()), listing);
}

// Under a file size limit, with SIGXFSZ ignored as the program ignores it, a write that would
// pass the limit fails with EFBIG like any other: on either road the old content stays whole,
// nothing is left beside it, and the user reads why.
TEST(FileReplacement, AWriteCutByTheFileSizeLimitLeavesTheOldContentWhole) {
    for (const Target& target : {PlainFile, HardLink}) {
        SCOPED_TRACE(target.name);
        Files files;
        target.make(files.folder);
        const std::set<std::string> listing = Listing(files.folder.Path());
        const std::string said = InChild(false, [&] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{Old.size() + 4, Old.size() + 4};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no limit");
            try {
                WriteSystemFile(files.folder / "f.tsv", NewTexts);
            } catch (const ESystemFile& error) {
                return std::string(error.what());
            }
            return std::string("saved");
        });
        EXPECT_EQ(said, NotSaved(files.folder / "f.tsv") + FileErrorText(EFBIG));
        EXPECT_EQ(Bytes(files.folder / "f.tsv"), Old);
        if (!target.alsoNamed.empty()) {
            EXPECT_EQ(Bytes(files.folder / target.alsoNamed), Old);
        }
        EXPECT_EQ(Listing(files.folder.Path()), listing);
    }
}

// The in-place road reads the new content back before it lets the copy of the old one go: a
// write that says it wrote what it did not is caught, and the old content is put back.
TEST(FileReplacement, AnInPlaceWriteThatWasNotWhatItSaidIsCaughtAndTheOldContentPutBack) {
    Files files;
    HardLink.make(files.folder);
    const std::set<std::string> listing = Listing(files.folder.Path());
    const std::string said = files.Save(files.folder / "f.tsv", false, [](bool& fired) {
        TFileSteps steps;
        // The first write is the copy's; the second, the file's, puts blanks in its place.
        steps.Write = [&fired, calls = 0](int fd, const char* data, std::size_t size) mutable {
            if (++calls != 2) return ::write(fd, data, size);
            fired = true;
            const std::string blanks(size, ' ');
            return ::write(fd, blanks.data(), size);
        };
        return steps;
    });
    EXPECT_EQ(said, "[fault] " + NotSaved(files.folder / "f.tsv") + FileErrorText(EIO));
    EXPECT_EQ(Bytes(files.folder / "f.tsv"), Old);
    EXPECT_EQ(Bytes(files.folder / "other.tsv"), Old);
    EXPECT_EQ(Listing(files.folder.Path()), listing);
}

// Two windows saving one file at once: neither takes the other's temporary file for a leftover,
// so both succeed and the file holds one whole content.
TEST(FileReplacement, TwoSavesOfOneFileAtOnceBothSucceed) {
    Files files;
    PlainFile.make(files.folder);
    const std::set<std::string> listing = Listing(files.folder.Path());
    int started[2];
    int go[2];
    ASSERT_EQ(::pipe(started), 0);
    ASSERT_EQ(::pipe(go), 0);
    // The first save stops before its first write until the second has finished.
    const pid_t first = ::fork();
    if (first == 0) {
        TFileSteps steps;
        steps.Write = [&, waited = false](int fd, const char* data, std::size_t size) mutable {
            if (!waited) {
                char byte = 0;
                waited = ::write(started[1], "s", 1) == 1 && ::read(go[0], &byte, 1) == 1;
            }
            return ::write(fd, data, size);
        };
        SetFileSteps(steps);
        try {
            WriteSystemFile(files.folder / "f.tsv", NewTexts);
        } catch (const ESystemFile&) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(started[0], &byte, 1), 1);
    EXPECT_EQ(files.Save(files.folder / "f.tsv", false), "saved");
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Bytes(files.folder / "f.tsv"), New);
    EXPECT_EQ(Listing(files.folder.Path()), listing);
    for (const int fd : {started[0], started[1], go[0], go[1]}) ::close(fd);
}

}  // namespace
