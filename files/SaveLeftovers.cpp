/*
 * Creates, locks, finds and removes the files a save leaves behind. A name is a fixed prefix, a
 * hash key and six random characters, so leftovers are found again by recomputing the key and
 * listing a folder. An flock on an open descriptor tells a running save's file from a dead one's,
 * since the kernel drops the lock when its holder ends. Look-up and removal share one folder scan,
 * which passes the matching files it could lock to a callback.
 */
#include "files/SaveLeftovers.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>

#include "files/Descriptor.hpp"

namespace {

const std::string NewPrefix = ".jacobi-new-";
const std::string OldPrefix = ".jacobi-old-";
constexpr std::size_t RandomLength = 6;
// Another save may take the name between its making and its lock only while it is being removed.
constexpr int Attempts = 8;

class THash {
  public:
    // Hashes the object's raw bytes, so T must have no padding or pointers, whose bytes could
    // differ between equal values.
    template <typename T>
    THash& Add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t k = 0; k < sizeof value; ++k) Byte(bytes[k]);
        return *this;
    }
    // Chosen over the template for a std::string, whose own bytes hold a pointer and not the text.
    THash& Add(const std::string& text) {
        for (const char byte : text) Byte(static_cast<unsigned char>(byte));
        return *this;
    }
    // 16 hex digits and a dash.
    std::string Key() const {
        static const char digits[] = "0123456789abcdef";
        std::string key;
        // From the highest four bits down, leading zeros kept, so that the key's length never
        // varies.
        for (int shift = 60; shift >= 0; shift -= 4) key += digits[(hash_ >> shift) & 15];
        return key + '-';
    }

  private:
    void Byte(unsigned char byte) { hash_ = (hash_ ^ byte) * 1099511628211u; }  // FNV-1a
    std::uint64_t hash_ = 14695981039346656037u;
};

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

// Each regular file of the folder named prefix + the random part, opened without following a
// link and without waiting, and offered to `take` while no live save holds its lock.
void ForEachUnheld(const std::string& folder, const std::string& prefix,
                   const std::function<void(int folderFd, const std::string& name, int fd)>& take) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;
    for (const dirent* entry; (entry = ::readdir(listing)) != nullptr;) {
        const std::string name = entry->d_name;
        // For a new file the length is 12 + 17 + 6 = 35; a longer or shorter name sharing the
        // prefix is passed over.
        if (name.size() != prefix.size() + RandomLength || !name.starts_with(prefix)) continue;
        int fd = ::openat(::dirfd(listing), name.c_str(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        // A file whose mode denies reading may still open for writing, and flock accepts either
        // kind of descriptor.
        if (fd < 0)
            fd = ::openat(::dirfd(listing), name.c_str(),
                          O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        const TDescriptor file(fd);
        struct stat status {};
        if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
            ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        take(::dirfd(listing), name, file.Get());
    }
    ::closedir(listing);
}

// Removes the name while it still names the file locked through fd.
void RemoveIfSame(int folderFd, const std::string& name, int fd) {
    // The name may have been given to another file since it was opened, so device and inode are
    // compared before unlinking.
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 &&
        ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino)
        ::unlinkat(folderFd, name.c_str(), 0);
}

// The folders an old copy of the file may be in, and its prefix there; false when the file is
// not there.
bool OldCopyPlaces(const std::string& path, std::string& beside, std::string& prefix) {
    char real[PATH_MAX];
    struct stat status {};
    // Links are resolved first, so the folder is that of the real file and not of a link to it.
    if (::realpath(path.c_str(), real) == nullptr || ::stat(real, &status) != 0) return false;
    beside = FolderOf(real);
    prefix = OldCopyPrefix(status);
    return true;
}

}  // namespace

// Close() leaves -1 and Keep() an empty path, and each makes its step here do nothing.
TSaveFile::~TSaveFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
}

bool TSaveFile::Create(const std::string& folder, const std::string& prefix) {
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        // mkostemp overwrites the X's in place, so each attempt needs a fresh template.
        std::string path = folder + prefix + std::string(RandomLength, 'X');
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) return false;
        struct stat status {};
        // A clean-up may lock and unlink the file before this lock is taken; a link count of zero
        // shows that the name is gone, and another file is made.
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &status) == 0 && status.st_nlink > 0) {
            fd_ = fd;
            path_ = std::move(path);
            return true;
        }
        ::close(fd);
    }
    errno = EAGAIN;
    return false;
}

int TSaveFile::Close() {
    // The descriptor is forgotten even when close fails, so the destructor cannot close it a
    // second time.
    return ::close(std::exchange(fd_, -1));
}

std::string NewFilePrefix(const struct stat& folder, const std::string& name) {
    // The order of the Add calls is part of the key: changed, it would no longer match files
    // already on disk.
    return NewPrefix + THash().Add(folder.st_dev).Add(folder.st_ino).Add(name).Key();
}

std::string OldCopyPrefix(const struct stat& file) {
    return OldPrefix + THash().Add(file.st_dev).Add(file.st_ino).Key();
}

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
    // An existing folder makes mkdir fail, which is ignored; missing parents are not made.
    if (make) ::mkdir(folder.c_str(), 0700);
    folder += "/jacobi";
    if (make) ::mkdir(folder.c_str(), 0700);
    return folder + '/';
}

void RemoveDeadNewFiles(const std::string& folder, const std::string& prefix) {
    ForEachUnheld(folder, prefix, RemoveIfSame);
}

std::string FoundOldCopy(const std::string& path) {
    std::string beside;
    std::string prefix;
    if (!OldCopyPlaces(path, beside, prefix)) return {};
    std::string newest;
    struct timespec newestTime {};
    for (const std::string& folder : {beside, CacheFolder(false)}) {
        if (folder.empty()) continue;
        ForEachUnheld(folder, prefix, [&](int, const std::string& name, int fd) {
            struct stat status {};
            if (::fstat(fd, &status) != 0) return;
            const timespec& time = status.st_mtim;
            // The first copy is taken whatever its time; after that 100 s 7 ns beats 100 s 5 ns,
            // and an equal time keeps the earlier find.
            if (newest.empty() || time.tv_sec > newestTime.tv_sec ||
                (time.tv_sec == newestTime.tv_sec && time.tv_nsec > newestTime.tv_nsec)) {
                newest = folder + name;
                newestTime = time;
            }
        });
    }
    return newest;
}

void RemoveOldCopies(const std::string& path) {
    std::string beside;
    std::string prefix;
    if (!OldCopyPlaces(path, beside, prefix)) return;
    for (const std::string& folder : {beside, CacheFolder(false)})
        if (!folder.empty()) ForEachUnheld(folder, prefix, RemoveIfSame);
}
