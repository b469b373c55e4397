#include "system/SystemFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>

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

std::string ReadAll(const std::string& path) {
    TDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0)
        throw ESystemFile(NotOpened(path) + Reason(errno));
    if (S_ISDIR(status.st_mode)) throw ESystemFile(NotOpened(path) + Reason(EISDIR));
    if (status.st_size > LargestFile) throw ESystemFile(NotOpened(path) + TooLarge);
    // Read through the stream library, the descriptor having told why a file does not open.
    std::ifstream stream(path, std::ios::binary);
    std::string content;
    char buffer[65536];
    // Never more than one byte beyond the largest file, which is enough to refuse it.
    while (stream && off_t(content.size()) <= LargestFile) {
        stream.read(buffer, sizeof buffer);
        content.append(buffer, std::size_t(stream.gcount()));
    }
    if (stream.bad() || !stream.is_open()) throw ESystemFile(NotOpened(path) + "Ошибка чтения.");
    if (off_t(content.size()) > LargestFile) throw ESystemFile(NotOpened(path) + TooLarge);
    return content;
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
    const std::string content = ReadAll(path);
    try {
        return ParseSystem(content);
    } catch (const ESystemFile& error) {
        throw ESystemFile(NotOpened(path) + error.what());
    }
}

void WriteSystemFile(const std::string& path, const TSystemTexts& texts) {
    std::string content;
    try {
        content = FormatSystem(texts);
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
