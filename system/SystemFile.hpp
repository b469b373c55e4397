// System files on disk. Each failure raises ESystemFile whose message names the file and says
// why, in Russian, on two lines joined by a carriage return.
#pragma once

#include <string>

#include "system/SystemFileFormat.hpp"

// Numbers read with either decimal separator come with the user's (system/PortableNumbers.hpp).
// A regular file only: a FIFO, a device or a socket is refused at once, never waited on.
TSystemTexts ReadSystemFile(const std::string& path);
// Whatever the path names, waiting for a pipe's writer, as a script means it.
TSystemTexts ReadSystemFileOrPipe(const std::string& path);
TSystemTexts ReadSystemFromInput();

// Put in place of the file as ReplaceFile does (files/FileReplacement.hpp): links, other names,
// owner, mode and attributes kept, a protected file refused (EWriteProtected, with the reason),
// a failed write leaving the file as it was. A text that cannot be written refuses the whole system
// before anything is written. A ".csv" name gets CSV (FieldSeparatorFor), any other tab-separated
// text.
void WriteSystemFile(const std::string& path, const TSystemTexts& texts);
