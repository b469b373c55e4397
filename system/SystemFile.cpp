#include "system/SystemFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <new>
#include <string>
#include <utility>

#include "system/FileErrorTexts.hpp"
#include "system/FileReplacement.hpp"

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

}  // namespace

TSystemTexts ReadSystemFile(const std::string& path) try {
    const std::string content = ReadAll(path);
    try {
        return ParseSystem(content);
    } catch (const ESystemFile& error) {
        throw ESystemFile(NotOpened(path) + error.what());
    }
} catch (const std::bad_alloc&) {
    throw ESystemFile(NotOpened(path) + OutOfMemoryText);
}

void WriteSystemFile(const std::string& path, const TSystemTexts& texts) {
    try {
        ReplaceFile(path, FormatSystem(texts));
    } catch (const std::bad_alloc&) {
        throw ESystemFile(NotSaved(path) + OutOfMemoryText);
    } catch (const EWriteProtected& error) {
        throw EWriteProtected(NotSaved(path) + error.what());
    } catch (const ESystemFile& error) {
        throw ESystemFile(NotSaved(path) + error.what());
    }
}
