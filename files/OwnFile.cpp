/*
 * Reads a small file whole into memory, or moves it out of the way when it cannot be used. Read
 * reports a refusal as text, with an empty text meaning success; ReadOwnFile then either returns
 * the content or hands that text to SetAside for the note.
 */
#include "files/OwnFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "files/Descriptor.hpp"
#include "files/FileErrorTexts.hpp"

namespace {

const std::string NotRegular = "Это не обычный файл, а папка, устройство, канал или сокет.";
const std::string TooLarge = "Файл слишком велик.";

// Why the file cannot be used; empty when it was read into `content`.
std::string Read(const std::string& path, std::size_t limit, std::string& content) {
    // O_NONBLOCK lets a pipe with no writer open at once, so the type check below is reached;
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const TDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) return FileErrorText(errno);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) return FileErrorText(errno);
    if (!S_ISREG(status.st_mode)) return NotRegular;
    if (std::size_t(status.st_size) > limit) return TooLarge;
    // One byte more than allowed: with a limit of 1048576, reading 1048577 shows that the file
    // grew after its size was checked.
    content.resize(limit + 1);
    std::size_t size = 0;
    while (size < content.size()) {
        // readv rather than read: see the hardening note in FileReplacement.cpp.
        const iovec into{content.data() + size, content.size() - size};
        const ssize_t got = ::readv(file.Get(), &into, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return FileErrorText(errno);
        if (got == 0) break;
        size += std::size_t(got);
    }
    if (size > limit) return TooLarge;
    content.resize(size);
    return {};
}

// Out of the program's way, yet kept for whoever wants to see what it was.
void SetAside(const std::string& path, const std::string& reason) {
    const std::string stem = path + ".unusable-" + std::to_string(std::time(nullptr));
    std::string aside = stem;
    int result;
    // RENAME_NOREPLACE fails with EEXIST instead of overwriting a file set aside earlier. The
    // plain stem is tried first, then "-1" to "-99", 100 names in all.
    for (int k = 1; (result = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(),
                                          RENAME_NOREPLACE)) != 0 &&
                    errno == EEXIST && k < 100;
         ++k)
        aside = stem + '-' + std::to_string(k);
    if (result == 0)
        std::fprintf(stderr, "Jacobi: файл «%s» не прочитан и отложен как «%s». %s\n", path.c_str(),
                     aside.c_str(), reason.c_str());
    else
        std::fprintf(stderr, "Jacobi: файл «%s» не прочитан. %s\n", path.c_str(), reason.c_str());
}

}  // namespace

std::optional<std::string> ReadOwnFile(const std::string& path, std::size_t limit) {
    std::string content;
    const std::string refusal = Read(path, limit, content);
    // An empty file succeeds too, giving an empty string and not nullopt.
    if (refusal.empty()) return content;
    struct stat status {};
    // lstat looks at the link itself, so a link to a missing file is set aside, though opening it
    // also failed with ENOENT.
    if (::lstat(path.c_str(), &status) != 0 && errno == ENOENT) return std::nullopt;
    SetAside(path, refusal);
    return std::nullopt;
}
