#include "system/FileReplacement.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "system/Descriptor.hpp"
#include "system/FileErrorTexts.hpp"
#include "system/FileSteps.hpp"

namespace {

// As many links in a row as the kernel follows before it gives up.
constexpr int MostLinks = 40;

// Names only this program gives, each followed by the key of the file they belong to and six
// random characters: always far below the 255-byte limit of a name, whatever the file's name.
const std::string NewPrefix = ".jacobi-new-";
const std::string OldPrefix = ".jacobi-old-";
constexpr std::size_t RandomLength = 6;

const std::string NotRegular = "Это не обычный файл, а устройство, канал или сокет.";

[[noreturn]] void Fail(int error) {
    throw ESystemFile(FileErrorText(error));
}

// A file this save made, removed unless the save keeps it.
class TScratchFile {
  public:
    TScratchFile() = default;
    ~TScratchFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TScratchFile(const TScratchFile&) = delete;
    TScratchFile& operator=(const TScratchFile&) = delete;

    // Made in folder under the name prefix + six random characters, readable by its owner only.
    bool Create(const std::string& folder, const std::string& prefix) {
        std::string path = folder + prefix + std::string(RandomLength, 'X');
        fd_ = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd_ < 0) return false;
        path_ = std::move(path);
        return true;
    }
    int Get() const { return fd_; }
    // Closing can report a write the kernel deferred.
    int Close() { return ::close(std::exchange(fd_, -1)); }
    const std::string& Path() const { return path_; }
    // Renamed over the file, or kept for the user.
    void Keep() { path_.clear(); }

  private:
    int fd_ = -1;
    std::string path_;
};

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return path.substr(0, slash + 1);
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

// Tells a file's leftovers from those of every other file in the same folder.
std::string KeyOf(const std::string& path) {
    std::uint64_t hash = 14695981039346656037u;  // FNV-1a
    for (const char byte : path) hash = (hash ^ std::uint8_t(byte)) * 1099511628211u;
    static const char digits[] = "0123456789abcdef";
    std::string key;
    for (int shift = 60; shift >= 0; shift -= 4) key += digits[(hash >> shift) & 15];
    return key + '-';
}

// The user's cache folder for the program, made when asked to; empty when the user has none.
std::string CacheFolder(bool make) {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::string folder;
    if (cache != nullptr && cache[0] == '/')
        folder = cache;
    else if (home != nullptr && home[0] == '/')
        folder = std::string(home) + "/.cache";
    else
        return {};
    if (make) ::mkdir(folder.c_str(), 0700);
    folder += "/jacobi";
    if (make) ::mkdir(folder.c_str(), 0700);
    return folder + '/';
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
void SyncFolder(const std::string& folder) {
    TDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.Get() < 0) Fail(errno);
    if (FileSteps().Sync(descriptor.Get()) != 0 && errno != EINVAL) Fail(errno);
}

// The whole of `from` (its size as it is now) to `to`'s start, `to` cut to that length and
// synced.
void CopyContent(int from, int to) {
    struct stat status {};
    if (::fstat(from, &status) != 0 || ::lseek(from, 0, SEEK_SET) < 0 ||
        ::lseek(to, 0, SEEK_SET) < 0)
        Fail(errno);
    char buffer[65536];
    off_t copied = 0;
    while (copied < status.st_size) {
        // readv rather than read: with bounds this plain a fortified build calls read unchecked,
        // which the package's hardening check takes for fortification missing.
        iovec piece{buffer, std::size_t(std::min<off_t>(status.st_size - copied, sizeof buffer))};
        const ssize_t got = ::readv(from, &piece, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail(errno);
        if (got == 0) break;
        WriteAll(to, buffer, std::size_t(got));
        copied += got;
    }
    if (FileSteps().Truncate(to, copied) != 0) Fail(errno);
    Sync(to);
}

// What an earlier crash left of saving the same file.
void RemoveLeftovers(const std::string& folder, const std::string& key) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;
    for (const dirent* entry; (entry = ::readdir(listing)) != nullptr;) {
        const std::string name = entry->d_name;
        for (const std::string& prefix : {NewPrefix, OldPrefix}) {
            if (name.size() == prefix.size() + key.size() + RandomLength &&
                name.starts_with(prefix + key))
                ::unlinkat(::dirfd(listing), name.c_str(), 0);
        }
    }
    ::closedir(listing);
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The new content under a temporary name, then renamed over the file. False, with nothing
// changed, where the new file cannot take the old one's owner and group.
bool ReplaceByRename(const std::string& path, const std::string& key, const std::string& content,
                     const struct stat* old) {
    const std::string folder = FolderOf(path);
    TScratchFile temporary;
    if (!temporary.Create(folder, NewPrefix + key)) Fail(errno);
    if (old != nullptr) {
        struct stat made {};
        if (::fstat(temporary.Get(), &made) != 0) Fail(errno);
        if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
            ::fchown(temporary.Get(), old->st_uid, old->st_gid) != 0) {
            if (errno == EPERM) return false;
            Fail(errno);
        }
    }
    // After the owner: giving a file away clears its set-user and set-group bits.
    if (::fchmod(temporary.Get(), old != nullptr ? old->st_mode & 07777 : NewFileMode()) != 0)
        Fail(errno);
    WriteAll(temporary.Get(), content.data(), content.size());
    Sync(temporary.Get());
    if (temporary.Close() != 0) Fail(errno);
    if (FileSteps().Rename(temporary.Path().c_str(), path.c_str()) != 0) Fail(errno);
    temporary.Keep();
    SyncFolder(folder);
    return true;
}

// The file itself rewritten, its old content copied aside first and put back should the write
// fail.
void ReplaceInPlace(const std::string& path, const std::string& key, const std::string& content) {
    TDescriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (file.Get() < 0) Fail(errno);
    TScratchFile copy;
    std::string folder = FolderOf(path);
    if (!CanWriteFolder(folder) || !copy.Create(folder, OldPrefix + key)) {
        folder = CacheFolder(true);
        if (folder.empty()) Fail(ENOENT);
        if (!copy.Create(folder, OldPrefix + key)) Fail(errno);
    }
    CopyContent(file.Get(), copy.Get());
    SyncFolder(folder);
    try {
        if (::lseek(file.Get(), 0, SEEK_SET) < 0) Fail(errno);
        WriteAll(file.Get(), content.data(), content.size());
        if (FileSteps().Truncate(file.Get(), off_t(content.size())) != 0) Fail(errno);
        Sync(file.Get());
    } catch (const ESystemFile& error) {
        try {
            CopyContent(copy.Get(), file.Get());
        } catch (const ESystemFile&) {
            copy.Keep();
            throw ESystemFile(std::string(error.what()) + '\r' +
                              "Прежнее содержимое файла сохранено в «" + copy.Path() + "».");
        }
        throw;
    }
    if (file.Close() != 0) Fail(errno);
}

}  // namespace

void ReplaceFile(const std::string& requested, const std::string& content) {
    const std::string path = Absolute(Followed(requested));
    const std::string key = KeyOf(path);
    const std::string folder = FolderOf(path);
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) Fail(EISDIR);
        if (!S_ISREG(old.st_mode)) throw ESystemFile(NotRegular);
        if (WriteProtected(path, old)) throw EWriteProtected(WriteProtectedText);
        const bool renamed = old.st_nlink == 1 && CanWriteFolder(folder) &&
                             ReplaceByRename(path, key, content, &old);
        if (!renamed) ReplaceInPlace(path, key, content);
    } else if (errno == ENOENT) {
        ReplaceByRename(path, key, content, nullptr);
    } else {
        Fail(errno);
    }
    RemoveLeftovers(folder, key);
    RemoveLeftovers(CacheFolder(false), key);
}
