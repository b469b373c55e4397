// The state files of one folder in the state folder, for what keeps many files of one kind
// there (the kept systems, each a file of its own, so that two programs never write one file).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The regular files of `folder` (a folder of the state folder, "kept"), named as WriteStateFile
// takes them ("kept/…"), in no order. None when the folder is missing or cannot be read.
std::vector<std::string> ListStateFiles(const std::string& folder);

// The folder of the state folder made, readable by the user alone, where it is missing.
bool MakeStateFolder(const std::string& folder);

// False when the file was there and could not be removed.
bool RemoveStateFile(const std::string& name);

// When it was last written, in milliseconds since 1970 (UTC); none when there is no such file.
std::optional<std::int64_t> StateFileWritten(const std::string& name);
