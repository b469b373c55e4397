// System files on disk. Each failure raises ESystemFile whose message names the file and says
// why, in Russian, on two lines joined by a carriage return.
#pragma once

#include <string>

#include "system/SystemFileFormat.hpp"

TSystemTexts ReadSystemFile(const std::string& path);

// Written to a temporary file beside it, then renamed over it: a failed write leaves the file as
// it was. A text that cannot be written refuses the whole system before anything is written.
void WriteSystemFile(const std::string& path, const TSystemTexts& texts);
