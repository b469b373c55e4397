// The program's settings, kept from one run to the next in the user's configuration folder
// (Jacobi/Jacobi.conf, Qt's INI format). The file is read as the program's own files are
// (files/OwnFile.hpp: never waited on, at most 1 MB, set aside when it cannot be used) and
// written through the one careful writer (files/FileReplacement.hpp); Qt's QSettings only
// reads and writes a private copy of it.
#pragma once

#include <string>
#include <vector>

// Texts kept as bytes, so that a file name need not be UTF-8.
std::vector<std::string> ReadSettingList(const std::string& key);
// Raises an error with the reason in the user's words when the settings could not be written;
// the file is then left as it was.
void WriteSettingList(const std::string& key, const std::vector<std::string>& values);
