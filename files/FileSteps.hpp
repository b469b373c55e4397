// The steps of a save that touch the disk and can fail halfway, reached through one table so that
// a test can make any of them fail and see what the user would be left with.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>

struct TFileSteps {
    std::function<ssize_t(int fd, const char* data, std::size_t size)> Write;
    std::function<int(int fd)> Sync;
    std::function<int(int fd, off_t size)> Truncate;
    std::function<int(const char* from, const char* to)> Rename;
};

// The system calls themselves unless a test has put others in their place.
const TFileSteps& FileSteps();

// Returns the steps it replaces; a step left empty is the system call.
TFileSteps SetFileSteps(TFileSteps steps);
