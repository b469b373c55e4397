// What a save puts beside a file while it runs: a temporary file with the new content
// (".jacobi-new-…", of no use once its save has died) and, on the in-place road, a copy of the old
// content (".jacobi-old-…", after a crash the one whole content left, so never removed unasked).
// Each is locked by its save while that lives, so that no other save or look-up takes it for a
// leftover. Names are keyed by what the file is (its device and inode, or its folder's and its
// name), never by how its path was typed, and stay 35 bytes long whatever the file's name.
#pragma once

#include <sys/stat.h>

#include <string>

// A file this save made and holds locked: removed when it goes, unless the save keeps it.
class TSaveFile {
  public:
    TSaveFile() = default;
    ~TSaveFile();
    TSaveFile(const TSaveFile&) = delete;
    TSaveFile& operator=(const TSaveFile&) = delete;

    // Made in folder (ending in '/') as prefix + six random characters, mode 0600, locked.
    bool Create(const std::string& folder, const std::string& prefix);
    int Get() const { return fd_; }
    // Closing can report a write the kernel deferred.
    int Close();
    const std::string& Path() const { return path_; }
    // Renamed over the file, or kept for the user.
    void Keep() { path_.clear(); }

  private:
    int fd_ = -1;
    std::string path_;
};

// The temporary file's name before its random part: by the folder's identity and the file's name.
std::string NewFilePrefix(const struct stat& folder, const std::string& name);
// The copy's: by the file's identity.
std::string OldCopyPrefix(const struct stat& file);

// The user's cache folder for the program (ending in '/'), made when asked to; empty when the
// user has none.
std::string CacheFolder(bool make);

// Removes the temporary files under the prefix whose saves have died.
void RemoveDeadNewFiles(const std::string& folder, const std::string& prefix);

// The newest copy of the file's old content that an interrupted save left beside it or in the
// cache; empty when there is none (or the file is not there).
std::string FoundOldCopy(const std::string& path);
// Removes those copies, once the user has seen that they are there and declined them.
void RemoveOldCopies(const std::string& path);
