// System files on disk. Each failure raises ESystemFile whose message names the file and says
// why, in Russian, on two lines joined by a carriage return.
#pragma once

#include <string>

#include "system/SystemFileFormat.hpp"

TSystemTexts ReadSystemFile(const std::string& path);

// Put in place of the file as ReplaceFile does (FileReplacement.hpp): links, other names, owner
// and mode kept, a protected file refused (EWriteProtected), a failed write leaving the file as
// it was. A text that cannot be written refuses the whole system before anything is written.
void WriteSystemFile(const std::string& path, const TSystemTexts& texts);
