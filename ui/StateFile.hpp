// Files of the program's own in the user's state folder, kept from one run to the next.
#pragma once

#include <optional>
#include <string>

// $XDG_STATE_HOME/Jacobi, or ~/.local/state/Jacobi when that is unset or not absolute.
std::string StateFolder();

// Written whole or not at all, through the one careful writer (files/FileReplacement.hpp): a
// temporary file beside it, synced, renamed over it, the folder synced. Readable and writable
// by its owner alone (0600). A name may hold subfolders ("kept/…"), made as needed (0700).
// Raises EFileWrite with the reason in the user's words.
void ReplaceStateFile(const std::string& name, const std::string& bytes);
// The same, false when it could not be.
bool WriteStateFile(const std::string& name, const std::string& bytes);

// None when there is no such file. A file that cannot be read at once (a pipe, a device, a link
// to one, one larger than 1 MB or unreadable) is set aside with a note on the standard error
// (files/OwnFile.hpp), and none is returned as if there were none.
std::optional<std::string> ReadStateFile(const std::string& name);

// When it was last written, as the user reads a date and time ("17.12.2026 16:05").
std::string StateFileTime(const std::string& name);
