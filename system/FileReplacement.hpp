// Putting new content in place of a file the way a careful editor does, keeping what the user had
// around it: the link that leads to it, its other names, its owner, group and mode.
#pragma once

#include <string>

#include "system/SystemFileFormat.hpp"

// A file the user may not write, or one with no write permission for anyone.
class EWriteProtected : public ESystemFile {
  public:
    using ESystemFile::ESystemFile;
};

// Symbolic links are followed to the file they lead to. Normally the content goes to a temporary
// file beside it, which takes its owner, group and mode and is renamed over it; the folder is
// synced after. Where a rename would lose something (another hard link, an owner or group that
// cannot be given, a folder that cannot be written) the file is rewritten in place, its old
// content copied aside first (beside it, else in the user's cache) and put back should the
// write fail, the copy removed once the new content is synced. Either way a fault leaves the old
// or the new content whole, and a successful save removes what an earlier crash left of the
// same file. Raises ESystemFile with the reason alone, EWriteProtected for a protected file.
void ReplaceFile(const std::string& path, const std::string& content);
