#include "system/SystemFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>
#include <utility>

#include "files/Descriptor.hpp"
#include "files/FileErrorTexts.hpp"
#include "files/FileReplacement.hpp"
#include "platform/DecimalSeparator.hpp"
#include "system/PortableNumbers.hpp"

namespace {

// Far above any system of MaxOrder equations with sensible texts; a larger file is no system.
constexpr off_t LargestFile = 16 * 1024 * 1024;
const std::string TooLarge = "Файл слишком велик для системы уравнений.";

std::string NotOpened(const std::string& path) {
    return "Не удалось открыть файл «" + path + "».\r";
}

std::string NotSaved(const std::string& path) {
    return "Не удалось сохранить файл «" + path + "».\r";
}

std::string Reason(int error) {
    return FileErrorText(error);
}

// A window must never wait on a writer that may not come; a script that names a pipe means it.
enum class TKinds { RegularOnly, PipesToo };

// Why a path that is no regular file is refused; empty for one that is read.
std::string NotRegular(mode_t mode, TKinds kinds) {
    if (S_ISDIR(mode)) return Reason(EISDIR);
    if (S_ISREG(mode) || kinds == TKinds::PipesToo) return {};
    if (S_ISFIFO(mode)) return "Это именованный канал, а не обычный файл.";
    if (S_ISSOCK(mode)) return "Это сокет, а не обычный файл.";
    return "Это устройство, а не обычный файл.";
}

// Through the descriptor to its end, never more than one buffer beyond the largest file. readv
// rather than read: a read into a buffer of known size is a fortifiable call that fortification
// never checks, and Debian's package check calls a program whose every such call goes unchecked
// unhardened.
std::string ReadAll(int fd, const std::string& notRead, off_t expected = 0) {
    std::string content;
    content.reserve(std::size_t(expected) + 1);
    char buffer[65536];
    const iovec into{buffer, sizeof buffer};
    while (true) {
        const ssize_t got = ::readv(fd, &into, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw ESystemFile(notRead + Reason(errno));
        if (got == 0) return content;
        if (off_t(content.size()) + got > LargestFile) throw ESystemFile(notRead + TooLarge);
        content.append(buffer, std::size_t(got));
    }
}

std::string ReadFile(const std::string& path, TKinds kinds) {
    const int nonBlocking = kinds == TKinds::RegularOnly ? O_NONBLOCK : 0;
    TDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | nonBlocking));
    struct stat status {};
    if (file.Get() < 0) {
        const int error = errno;
        // A socket does not open; saying what it is tells more than "no such device".
        if (error == ENXIO && ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode))
            throw ESystemFile(NotOpened(path) + NotRegular(status.st_mode, TKinds::RegularOnly));
        throw ESystemFile(NotOpened(path) + Reason(error));
    }
    if (::fstat(file.Get(), &status) != 0) throw ESystemFile(NotOpened(path) + Reason(errno));
    if (const std::string refusal = NotRegular(status.st_mode, kinds); !refusal.empty())
        throw ESystemFile(NotOpened(path) + refusal);
    if (S_ISREG(status.st_mode) && status.st_size > LargestFile)
        throw ESystemFile(NotOpened(path) + TooLarge);
    return ReadAll(file.Get(), NotOpened(path), S_ISREG(status.st_mode) ? status.st_size : 0);
}

// The texts as the file holds them, numbers with the user's decimal separator.
TSystemTexts Parsed(const std::string& content, const std::string& notRead) {
    try {
        TSystemTexts texts = ParseSystem(content);
        UseDecimalSeparator(texts, DecimalSeparator());
        return texts;
    } catch (const ESystemFile& error) {
        throw ESystemFile(notRead + error.what());
    }
}

// Running out of memory is a reason like any other that a file does not open.
template <typename TRead>
TSystemTexts Guarded(const std::string& notRead, TRead read) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        throw ESystemFile(notRead + OutOfMemoryText);
    }
}

}  // namespace

TSystemTexts ReadSystemFile(const std::string& path) {
    return Guarded(NotOpened(path),
                   [&] { return Parsed(ReadFile(path, TKinds::RegularOnly), NotOpened(path)); });
}

TSystemTexts ReadSystemFileOrPipe(const std::string& path) {
    return Guarded(NotOpened(path),
                   [&] { return Parsed(ReadFile(path, TKinds::PipesToo), NotOpened(path)); });
}

TSystemTexts ReadSystemFromInput() {
    const std::string notRead = "Не удалось прочитать систему со стандартного ввода.\r";
    struct stat status {};
    if (::fstat(STDIN_FILENO, &status) != 0) throw ESystemFile(notRead + Reason(errno));
    if (S_ISDIR(status.st_mode)) throw ESystemFile(notRead + Reason(EISDIR));
    return Guarded(notRead, [&] { return Parsed(ReadAll(STDIN_FILENO, notRead), notRead); });
}

void WriteSystemFile(const std::string& path, const TSystemTexts& texts) {
    try {
        ReplaceFile(path, FormatSystem(texts, FieldSeparatorFor(path, DecimalSeparator())));
    } catch (const std::bad_alloc&) {
        throw ESystemFile(NotSaved(path) + OutOfMemoryText);
    } catch (const EWriteProtected& error) {
        throw EWriteProtected(NotSaved(path) + error.what());
    } catch (const EFileWrite& error) {
        throw ESystemFile(NotSaved(path) + error.what());
    } catch (const ESystemFile& error) {
        throw ESystemFile(NotSaved(path) + error.what());
    }
}
