/*
 * Keeps one table of calls for the whole process, through which a save writes, syncs, truncates
 * and renames; swapping the table changes every later step.
 */
#include "files/FileSteps.hpp"

#include <unistd.h>

#include <cstdio>
#include <utility>

namespace {

TFileSteps SystemCalls() {
    return {[](int fd, const char* data, std::size_t size) { return ::write(fd, data, size); },
            [](int fd) { return ::fsync(fd); },
            [](int fd, off_t size) { return ::ftruncate(fd, size); },
            [](const char* from, const char* to) { return std::rename(from, to); }};
}

TFileSteps steps = SystemCalls();

}  // namespace

const TFileSteps& FileSteps() {
    return steps;
}

TFileSteps SetFileSteps(TFileSteps replacement) {
    // Gaps are filled before the table is installed, since calling an empty std::function throws.
    const TFileSteps calls = SystemCalls();
    if (!replacement.Write) replacement.Write = calls.Write;
    if (!replacement.Sync) replacement.Sync = calls.Sync;
    if (!replacement.Truncate) replacement.Truncate = calls.Truncate;
    if (!replacement.Rename) replacement.Rename = calls.Rename;
    // Passing the returned table back in restores the earlier steps.
    return std::exchange(steps, std::move(replacement));
}
