#include "system/SystemFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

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
    switch (error) {
        case ENOENT:
            return "Такого файла или папки нет.";
        case EACCES:
        case EPERM:
            return "Нет прав доступа.";
        case EISDIR:
            return "Это папка, а не файл.";
        case ENOSPC:
        case EDQUOT:
            return "На диске нет места.";
        case EROFS:
            return "Диск доступен только для чтения.";
        default:
            return std::string(std::strerror(error)) + ".";
    }
}

class TDescriptor {
  public:
    explicit TDescriptor(int fd) : fd_(fd) {}
    ~TDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return fd_; }
    // Closing can report a write the kernel deferred.
    int Close() { return ::close(std::exchange(fd_, -1)); }

  private:
    int fd_;
};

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

bool WriteAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t put = ::write(fd, content.data() + done, content.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return false;
        done += std::size_t(put);
    }
    return true;
}

// What a new file would get from the user's umask, or what the replaced file had.
mode_t ModeFor(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) return status.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

TSystemTexts ReadSystemFile(const std::string& path) {
    return Parsed(ReadFile(path, TKinds::RegularOnly), NotOpened(path));
}

TSystemTexts ReadSystemFileOrPipe(const std::string& path) {
    return Parsed(ReadFile(path, TKinds::PipesToo), NotOpened(path));
}

TSystemTexts ReadSystemFromInput() {
    const std::string notRead = "Не удалось прочитать систему со стандартного ввода.\r";
    struct stat status {};
    if (::fstat(STDIN_FILENO, &status) != 0) throw ESystemFile(notRead + Reason(errno));
    if (S_ISDIR(status.st_mode)) throw ESystemFile(notRead + Reason(EISDIR));
    return Parsed(ReadAll(STDIN_FILENO, notRead), notRead);
}

void WriteSystemFile(const std::string& path, const TSystemTexts& texts) {
    std::string content;
    try {
        content = FormatSystem(texts, FieldSeparatorFor(path, DecimalSeparator()));
    } catch (const ESystemFile& error) {
        throw ESystemFile(NotSaved(path) + error.what());
    }
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = folder + (slash == std::string::npos ? "/." : ".") + name + ".XXXXXX";
    TDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.Get() < 0) throw ESystemFile(NotSaved(path) + Reason(errno));
    const bool written = ::fchmod(file.Get(), ModeFor(path)) == 0 &&
                         WriteAll(file.Get(), content) && ::fsync(file.Get()) == 0 &&
                         file.Close() == 0 && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!written) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw ESystemFile(NotSaved(path) + Reason(error));
    }
}
