// Files of the program's own in the user's state folder, kept from one run to the next.
#pragma once

#include <optional>
#include <string>

// $XDG_STATE_HOME/Jacobi, or ~/.local/state/Jacobi when that is unset or not absolute.
std::string StateFolder();

// Written whole or not at all: a temporary file beside it, flushed to disk, renamed over it.
// False when it could not be.
bool WriteStateFile(const std::string& name, const std::string& bytes);

// None when there is no such file or it cannot be read.
std::optional<std::string> ReadStateFile(const std::string& name);

// When it was last written, as the user reads a date and time ("17.12.2026 16:05").
std::string StateFileTime(const std::string& name);
