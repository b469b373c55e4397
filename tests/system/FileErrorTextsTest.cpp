#include "system/FileErrorTexts.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>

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

}  // namespace
