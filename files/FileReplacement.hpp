// Putting new content in place of a file the way a careful editor does, keeping what the user had
// around it: the link that leads to it, its other names, its owner, group, mode, ACL and extended
// attributes. The one writer of every file the program writes.
#pragma once

#include <stdexcept>
#include <string>

// Why a file was not written, in the user's words (FileErrorText), the reason alone.
class EFileWrite : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A file the user may not write, or one with no write permission for anyone.
class EWriteProtected : public EFileWrite {
  public:
    using EFileWrite::EFileWrite;
};

enum class TAccess {
    // The user's files: kept as they were; a new one as the umask says.
    AsBefore,
    // The program's own: readable and writable by their owner alone (0600), whatever they were,
    // replaced even where their mode says read-only or another hard link shares them.
    OwnerOnly,
};

// Symbolic links are followed to the file they lead to. Normally the content goes to a temporary
// file beside it, which takes its owner, group, mode and extended attributes (its ACL among them)
// and is renamed over it; the folder is synced after. Where a rename would lose something
// (another hard link, an owner, group or attribute that cannot be given, a folder that cannot
// be written) the file is rewritten in place, its old content copied aside first (beside it,
// else in the user's cache), put back should the write fail, and removed only once the new
// content is synced and read back whole. Either way a fault leaves the old or the new content
// whole; a copy that a crash left is never removed here (see SaveLeftovers.hpp). Raises
// EFileWrite with the reason alone, EWriteProtected for a protected file.
void ReplaceFile(const std::string& path, const std::string& content,
                 TAccess access = TAccess::AsBefore);
