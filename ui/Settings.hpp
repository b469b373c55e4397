// The program's settings, kept from one run to the next by Qt (QSettings: in the user's
// configuration folder, Jacobi/Jacobi.conf).
#pragma once

#include <string>
#include <vector>

// Texts kept as bytes, so that a file name need not be UTF-8.
std::vector<std::string> ReadSettingList(const std::string& key);
void WriteSettingList(const std::string& key, const std::vector<std::string>& values);
