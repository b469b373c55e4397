#include "files/FileErrorTexts.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <new>
#include <ostream>
#include <set>
#include <string>

#include "system/SystemFile.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/system/FileHelpers.hpp"

namespace {

// The largest block this process may allocate: a child of a test lowers it to run out of memory
// where a limit on the address space would depend on what earlier tests left mapped.
std::size_t largestBlock = std::numeric_limits<std::size_t>::max();

}  // namespace

void* operator new(std::size_t size) {
    if (size <= largestBlock)
        if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

// GCC takes the replacement's own free() for a mismatch with the new it replaces.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
#pragma GCC diagnostic pop

namespace {

bool HasLatinLetter(const std::string& text) {
    for (const char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

// Every code the C library knows gets a Russian sentence: those a file can bring each their own,
// the rest at least their number, never the library's English.
TEST(FileErrorTexts, SayEveryReasonInRussian) {
    for (int error = 1; error < 134; ++error) {
        const std::string text = FileErrorText(error);
        EXPECT_FALSE(HasLatinLetter(text)) << error << ": " << text;
        EXPECT_TRUE(text.ends_with('.')) << error << ": " << text;
    }
    std::set<std::string> texts;
    for (const int error : {ENOENT, ENOTDIR, EACCES, EISDIR, ELOOP, ENAMETOOLONG, ENXIO, EROFS,
                            ENOSPC, EDQUOT, EFBIG, EIO, ENOMEM, EMFILE, EBUSY, EXDEV, ESTALE})
        EXPECT_TRUE(texts.insert(FileErrorText(error)).second) << error;
    EXPECT_EQ(FileErrorText(EPERM), FileErrorText(EACCES));
    EXPECT_EQ(FileErrorText(ENOMEM), OutOfMemoryText);
    EXPECT_TRUE(OutOfMemoryText.starts_with("Недостаточно памяти")) << OutOfMemoryText;
    EXPECT_EQ(FileErrorText(EHWPOISON),
              "Системная ошибка номер " + std::to_string(EHWPOISON) + ".");
}

struct Unreachable {
    std::string name;
    std::function<std::string(const TemporaryFolder& folder)> make;  // the path to try
    int error;
};

void PrintTo(const Unreachable& file, std::ostream* out) {
    *out << file.name;
}

class AFileThatCannotBeReached : public testing::TestWithParam<Unreachable> {};

// Opening and saving tell why in the same words.
TEST_P(AFileThatCannotBeReached, IsRefusedInRussianWhenOpenedAndWhenSaved) {
    TemporaryFolder folder;
    const std::string path = GetParam().make(folder);
    const std::string reason = FileErrorText(GetParam().error);
    std::string opened = "opened";
    std::string saved = "saved";
    try {
        ReadSystemFile(path);
    } catch (const ESystemFile& error) {
        opened = error.what();
    }
    try {
        WriteSystemFile(path, {"1", {{"1", "2"}}});
    } catch (const ESystemFile& error) {
        saved = error.what();
    }
    EXPECT_EQ(opened, "Не удалось открыть файл «" + path + "».\r" + reason);
    EXPECT_EQ(saved, "Не удалось сохранить файл «" + path + "».\r" + reason);
}

INSTANTIATE_TEST_SUITE_P(
    FileErrorTexts, AFileThatCannotBeReached,
    testing::Values(Unreachable{"LinkToItself",
                                [](const TemporaryFolder& f) {
                                    fs::create_symlink("loop.tsv", f / "loop.tsv");
                                    return f / "loop.tsv";
                                },
                                ELOOP},
                    Unreachable{"NameTooLong",
                                [](const TemporaryFolder& f) {
                                    return f / (std::string(256, 'a') + ".tsv");
                                },
                                ENAMETOOLONG},
                    Unreachable{"InAMissingFolder",
                                [](const TemporaryFolder& f) { return f / "none/s.tsv"; }, ENOENT},
                    Unreachable{"Folder",
                                [](const TemporaryFolder& f) {
                                    fs::create_directory(f / "s.tsv");
                                    return f / "s.tsv";
                                },
                                EISDIR},
                    Unreachable{"UnderAFile",
                                [](const TemporaryFolder& f) {
                                    Put(f / "file", "");
                                    return f / "file/s.tsv";
                                },
                                ENOTDIR}),
    CaseName<Unreachable>);

// With little memory to spare, a large file is refused for want of it, in the user's words.
TEST(FileErrorTexts, RunningOutOfMemoryWhileReadingIsSaidInRussian) {
    TemporaryFolder folder;
    Put(folder / "large.tsv", std::string(15 * 1024 * 1024, '1'));
    const std::string said = InChild(false, [&] {
        largestBlock = 1024 * 1024;
        try {
            ReadSystemFile(folder / "large.tsv");
        } catch (const ESystemFile& error) {
            return std::string(error.what());
        }
        return std::string("read");
    });
    EXPECT_EQ(said, "Не удалось открыть файл «" + folder / "large.tsv" + "».\r" + OutOfMemoryText);
}

}  // namespace
