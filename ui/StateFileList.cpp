/*
 * Lists, makes, removes and dates files under the state folder, PathOf turning each name relative
 * to it into a full path. Failures come through error codes, not file system exceptions.
 */
#include "ui/StateFileList.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "ui/StateFile.hpp"

namespace fs = std::filesystem;

namespace {

fs::path PathOf(const std::string& name) {
    return fs::path(StateFolder()) / name;
}

}  // namespace

// A link, a FIFO or a folder is no file the program wrote: left out, never followed.
std::vector<std::string> ListStateFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(PathOf(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        // A status that fails is not regular either, so the entry is skipped; a successful
        // increment then clears the error.
        if (entry->symlink_status(error).type() == fs::file_type::regular)
            names.push_back(folder + '/' + entry->path().filename().string());
    }
    return names;
}

bool MakeStateFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(PathOf(folder), error);
    if (error) return false;
    // Set separately, since create_directories leaves an existing folder's mode alone.
    fs::permissions(PathOf(folder), fs::perms::owner_all, error);
    return !error;
}

bool RemoveStateFile(const std::string& name) {
    std::error_code error;
    // A missing file is no error here, so the result is true.
    fs::remove(PathOf(name), error);
    return !error;
}

std::optional<std::int64_t> StateFileWritten(const std::string& name) {
    struct stat status {};
    if (::lstat(PathOf(name).c_str(), &status) != 0) return std::nullopt;
    // For example, 5 s and 250000000 ns give 5250.
    return std::int64_t(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
}
