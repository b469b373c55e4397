// The program's own small files (its state, its settings), read as it starts: never waited on,
// never read past a limit, so that whatever lies in their place the window comes up at once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// At most this much; no file of the program's own is anywhere near it.
constexpr std::size_t LargestOwnFile = 1024 * 1024;

// Opened without waiting and read only when it is a regular file of at most `limit` bytes. None
// when there is no such file; anything else that cannot be read (a pipe, a device, a link to
// one, a file too large or unreadable) is renamed aside, to "<name>.unusable-<time>", with a note
// on the standard error, and none is returned, as if there were no file.
std::optional<std::string> ReadOwnFile(const std::string& path, std::size_t limit = LargestOwnFile);
