#include "files/OwnFile.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "files/FileReplacement.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/system/FileHelpers.hpp"

// Whatever lies where the program keeps its state or settings, reading it at start returns at
// once, takes no more than the limit, and moves it out of the way so that the next write puts a
// good file in its place.
namespace {

struct Hostile {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool asNobody = false;
};

void PrintTo(const Hostile& file, std::ostream* out) {
    *out << file.name;
}

class AnUnusableOwnFile : public testing::TestWithParam<Hostile> {};

// Each read runs in a child that an alarm ends, so a read that waits or never stops fails.
TEST_P(AnUnusableOwnFile, IsSetAsideAtOnceAndTheNextWriteTakesItsPlace) {
    TemporaryFolder folder;
    ::chmod(folder.Path().c_str(), 0777);
    const std::string path = folder / "closed-system";
    GetParam().make(path);
    const std::string said = InChild(GetParam().asNobody, [&] {
        ::alarm(10);
        if (ReadOwnFile(path)) return std::string("read");
        try {
            ReplaceFile(path, "kept", TAccess::OwnerOnly);
        } catch (const EFileWrite& error) {
            return std::string(error.what());
        }
        return std::string("set aside and written");
    });
    EXPECT_EQ(said, "set aside and written");
    EXPECT_EQ(Bytes(path), "kept");
    int asides = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        asides += entry.path().filename().string().starts_with("closed-system.unusable-");
    EXPECT_EQ(asides, 1);
}

INSTANTIATE_TEST_SUITE_P(
    OwnFile, AnUnusableOwnFile,
    testing::Values(
        Hostile{"Fifo",
                [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        Hostile{"LinkToDevZero",
                [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
        Hostile{"OneGigabyteSparse",
                [](const std::string& path) {
                    Put(path, "");
                    fs::resize_file(path, std::uintmax_t(1) << 30);
                }},
        Hostile{"JustOverTheLimit",
                [](const std::string& path) { Put(path, std::string(LargestOwnFile + 1, 'a')); }},
        Hostile{"Folder", [](const std::string& path) { fs::create_directory(path); }},
        Hostile{"Unreadable",
                [](const std::string& path) {
                    Put(path, "kept before");
                    ::chmod(path.c_str(), 0200);
                },
                true}),
    CaseName<Hostile>);

TEST(OwnFile, AFileWithinTheLimitIsReadWholeAndAMissingOneIsNone) {
    TemporaryFolder folder;
    const std::string path = folder / "settings";
    EXPECT_EQ(ReadOwnFile(path), std::nullopt);
    const std::string largest(LargestOwnFile, 'a');
    Put(path, largest);
    EXPECT_EQ(ReadOwnFile(path), largest);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

}  // namespace
