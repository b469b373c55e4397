#include "files/FileReplacement.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "files/Descriptor.hpp"
#include "files/FileErrorTexts.hpp"
#include "files/FileSteps.hpp"
#include "files/SaveLeftovers.hpp"

namespace {

// As many links in a row as the kernel follows before it gives up.
constexpr int MostLinks = 40;

const std::string NotRegular = "Это не обычный файл, а устройство, канал или сокет.";

[[noreturn]] void Fail(int error) {
    throw EFileWrite(FileErrorText(error));
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

std::string NameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

std::string Absolute(const std::string& path) {
    if (path.starts_with('/')) return path;
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error) Fail(error.value());
    return here.native() + '/' + path;
}

// The file a chain of symbolic links ends at, which need not exist yet.
std::string Followed(std::string path) {
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno == ENOENT) return path;
            Fail(errno);
        }
        if (!S_ISLNK(status.st_mode)) return path;
        if (links == MostLinks) Fail(ELOOP);
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(path, error).native();
        if (error) Fail(error.value());
        path = target.starts_with('/') ? target : FolderOf(path) + target;
    }
}

bool CanWriteFolder(const std::string& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// The user's rights decide, and a file that nobody may write is protected from root as well.
bool WriteProtected(const std::string& path, const struct stat& status) {
    if (::access(path.c_str(), W_OK) != 0) {
        if (errno == EACCES || errno == EPERM) return true;
        Fail(errno);
    }
    return (status.st_mode & 0222) == 0;
}

// A write cut short by the file size limit is an error like any other (EFBIG), once the
// program ignores SIGXFSZ.
void WriteAll(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = FileSteps().Write(fd, data + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) Fail(errno);
        done += std::size_t(put);
    }
}

void Sync(int fd) {
    if (FileSteps().Sync(fd) != 0) Fail(errno);
}

// A folder's entries reach the disk only when the folder itself is synced. File systems that
// cannot sync a folder say so with EINVAL and keep their entries safe their own way.
int SyncFolder(const std::string& folder) {
    const TDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.Get() < 0) return errno;
    if (FileSteps().Sync(descriptor.Get()) != 0 && errno != EINVAL) return errno;
    return 0;
}

// readv rather than read: with bounds this plain a fortified build calls read unchecked, which
// the package's hardening check takes for fortification missing.
ssize_t ReadAt(int fd, char* buffer, std::size_t size, off_t at) {
    const iovec piece{buffer, size};
    ssize_t got;
    while ((got = ::preadv(fd, &piece, 1, at)) < 0 && errno == EINTR) {
    }
    return got;
}

std::size_t SizeOf(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) Fail(errno);
    return std::size_t(status.st_size);
}

// The whole of `from` (its size as it is now) to `to`'s start, `to` cut to that length and
// synced.
void CopyContent(int from, int to) {
    const std::size_t size = SizeOf(from);
    char buffer[65536];
    std::size_t copied = 0;
    while (copied < size) {
        const ssize_t got =
            ReadAt(from, buffer, std::min(size - copied, sizeof buffer), off_t(copied));
        if (got < 0) Fail(errno);
        if (got == 0) break;
        if (::lseek(to, off_t(copied), SEEK_SET) < 0) Fail(errno);
        WriteAll(to, buffer, std::size_t(got));
        copied += std::size_t(got);
    }
    if (FileSteps().Truncate(to, off_t(copied)) != 0) Fail(errno);
    Sync(to);
}

// The file, read back from the disk's cache, holds exactly these bytes: a step that said it
// wrote them cannot have lied about it.
void Verify(int fd, const std::string& expected) {
    if (SizeOf(fd) != expected.size()) Fail(EIO);
    char buffer[65536];
    for (std::size_t at = 0; at < expected.size();) {
        const ssize_t got =
            ReadAt(fd, buffer, std::min(expected.size() - at, sizeof buffer), off_t(at));
        if (got < 0) Fail(errno);
        if (got == 0 || expected.compare(at, std::size_t(got), buffer, std::size_t(got)) != 0)
            Fail(EIO);
        at += std::size_t(got);
    }
}

std::string ContentOf(int fd) {
    std::string content(SizeOf(fd), '\0');
    for (std::size_t at = 0; at < content.size();) {
        const ssize_t got = ReadAt(fd, content.data() + at, content.size() - at, off_t(at));
        if (got < 0) Fail(errno);
        if (got == 0) Fail(EIO);
        at += std::size_t(got);
    }
    return content;
}

mode_t NewFileMode(TAccess access) {
    if (access == TAccess::OwnerOnly) return 0600;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The names of a file's extended attributes, each ending in NUL; empty where it has none or
// the file system keeps none.
std::vector<std::string> AttributeNames(const std::function<ssize_t(char*, std::size_t)>& list) {
    std::vector<std::string> names;
    std::string buffer;
    for (;;) {
        const ssize_t size = list(nullptr, 0);
        if (size <= 0) return names;
        buffer.resize(std::size_t(size));
        const ssize_t got = list(buffer.data(), buffer.size());
        if (got >= 0) {
            buffer.resize(std::size_t(got));
            break;
        }
        if (errno != ERANGE) return names;
    }
    for (std::size_t at = 0; at < buffer.size();) {
        const std::size_t end = buffer.find('\0', at);
        names.push_back(buffer.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

// The temporary file given exactly the old file's extended attributes: its ACL
// (system.posix_acl_access, which also sets the mode's group bits back to the ACL's mask), the
// user's own attributes, and none that the folder's default ACL gave it. False where any cannot
// be given: the file is then rewritten in place, which keeps them all.
bool CopyAttributes(const std::string& from, int to) {
    const std::vector<std::string> old = AttributeNames(
        [&](char* names, std::size_t size) { return ::listxattr(from.c_str(), names, size); });
    for (const std::string& name : AttributeNames(
             [&](char*names, std::size_t size) { return ::flistxattr(to, names, size); }))
        if (std::find(old.begin(), old.end(), name) == old.end() &&
            ::fremovexattr(to, name.c_str()) != 0)
            return false;
    for (const std::string& name : old) {
        const ssize_t size = ::getxattr(from.c_str(), name.c_str(), nullptr, 0);
        if (size < 0) return false;
        std::string value(std::size_t(size), '\0');
        const ssize_t got = ::getxattr(from.c_str(), name.c_str(), value.data(), value.size());
        if (got != size || ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    return true;
}

// The folder's entry is already the new file's: a sync the folder refuses afterwards does not
// make the save fail, since the new content is in place and whole; it may only come back as
// the old one after a power cut before the file system writes the folder itself. Said on the
// standard error, where the program notes what the user need not act on.
void SyncFolderAfterRename(const std::string& folder) {
    if (const int error = SyncFolder(folder); error != 0)
        std::fprintf(stderr, "Jacobi: папка «%s» не записана на диск сразу: %s\n", folder.c_str(),
                     FileErrorText(error).c_str());
}

// The new content under a temporary name, then renamed over the file. False, with nothing
// changed, where the new file cannot take the old one's owner, group or attributes.
bool ReplaceByRename(const std::string& path, const std::string& content, const struct stat* old,
                     TAccess access) {
    const std::string folder = FolderOf(path);
    struct stat folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0) Fail(errno);
    const std::string prefix = NewFilePrefix(folderStatus, NameOf(path));
    TSaveFile temporary;
    if (!temporary.Create(folder, prefix)) Fail(errno);
    const bool keepAccess = old != nullptr && access == TAccess::AsBefore;
    if (keepAccess) {
        struct stat made {};
        if (::fstat(temporary.Get(), &made) != 0) Fail(errno);
        if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
            ::fchown(temporary.Get(), old->st_uid, old->st_gid) != 0) {
            if (errno == EPERM) return false;
            Fail(errno);
        }
    }
    // After the owner: giving a file away clears its set-user and set-group bits. Before the
    // attributes: an ACL put after it sets the group bits from its own mask again.
    if (::fchmod(temporary.Get(), keepAccess ? old->st_mode & 07777 : NewFileMode(access)) != 0)
        Fail(errno);
    if (keepAccess && !CopyAttributes(path, temporary.Get())) return false;
    WriteAll(temporary.Get(), content.data(), content.size());
    Sync(temporary.Get());
    if (temporary.Close() != 0) Fail(errno);
    if (FileSteps().Rename(temporary.Path().c_str(), path.c_str()) != 0) Fail(errno);
    temporary.Keep();
    SyncFolderAfterRename(folder);
    RemoveDeadNewFiles(folder, prefix);
    return true;
}

// Puts the old content back after a failed write; says where it stays when even that fails.
[[noreturn]] void PutBack(int file, TSaveFile& copy, const std::string& old,
                          const EFileWrite& why) {
    try {
        CopyContent(copy.Get(), file);
        Verify(file, old);
    } catch (const EFileWrite&) {
        const std::string kept = copy.Path();
        copy.Keep();
        throw EFileWrite(std::string(why.what()) + '\r' + "Прежнее содержимое файла сохранено в «" +
                         kept + "».");
    }
    throw why;
}

// The file itself rewritten, its old content copied aside first and checked, put back should
// the write fail; the copy removed only once the new content is synced and read back whole.
void ReplaceInPlace(const std::string& path, const std::string& content, TAccess access) {
    TDescriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0) Fail(errno);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) Fail(errno);
    if (!S_ISREG(status.st_mode)) throw EFileWrite(NotRegular);
    const std::string prefix = OldCopyPrefix(status);
    TSaveFile copy;
    std::string folder = FolderOf(path);
    if (!CanWriteFolder(folder) || !copy.Create(folder, prefix)) {
        folder = CacheFolder(true);
        if (folder.empty()) Fail(ENOENT);
        if (!copy.Create(folder, prefix)) Fail(errno);
    }
    const std::string old = ContentOf(file.Get());
    WriteAll(copy.Get(), old.data(), old.size());
    Sync(copy.Get());
    Verify(copy.Get(), old);
    if (const int error = SyncFolder(folder); error != 0) Fail(error);
    try {
        if (::lseek(file.Get(), 0, SEEK_SET) < 0) Fail(errno);
        WriteAll(file.Get(), content.data(), content.size());
        if (FileSteps().Truncate(file.Get(), off_t(content.size())) != 0) Fail(errno);
        if (access == TAccess::OwnerOnly && ::fchmod(file.Get(), status.st_mode & 0700) != 0)
            Fail(errno);
        Sync(file.Get());
        Verify(file.Get(), content);
    } catch (const EFileWrite& error) {
        PutBack(file.Get(), copy, old, error);
    }
    if (file.Close() != 0) Fail(errno);
}

}  // namespace

void ReplaceFile(const std::string& requested, const std::string& content, TAccess access) {
    const std::string path = Absolute(Followed(requested));
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) Fail(EISDIR);
        if (!S_ISREG(old.st_mode)) throw EFileWrite(NotRegular);
        if (access == TAccess::AsBefore && WriteProtected(path, old))
            throw EWriteProtected(WriteProtectedText);
        const bool renamed = (old.st_nlink == 1 || access == TAccess::OwnerOnly) &&
                             CanWriteFolder(FolderOf(path)) &&
                             ReplaceByRename(path, content, &old, access);
        if (!renamed) ReplaceInPlace(path, content, access);
    } else if (errno == ENOENT) {
        ReplaceByRename(path, content, nullptr, access);
    } else {
        Fail(errno);
    }
}
