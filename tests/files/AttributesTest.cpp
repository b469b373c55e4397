#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "files/FileReplacement.hpp"
#include "tests/support/ParamName.hpp"
#include "tests/system/FileHelpers.hpp"

// A save never widens who may read or write a file: its ACL and the user's own extended
// attributes come through the rename whole, the mode's group bits stay the ACL's mask, and a
// folder's default ACL gives the new file nothing the old one did not have. As root, where the
// file system keeps ACLs and attributes; skipped with the reason elsewhere.
namespace {

const std::string Old = "old content\n";
const std::string New = "new content, longer than the old\n";

// An ACL entry as the kernel keeps it in system.posix_acl_access (linux/posix_acl_xattr.h).
struct TEntry {
    std::uint16_t tag;
    std::uint16_t perm;
    std::uint32_t id;
};
constexpr std::uint16_t UserObj = 0x01, User = 0x02, GroupObj = 0x04, Mask = 0x10, Other = 0x20;
constexpr std::uint32_t NoId = 0xFFFFFFFF;

std::string AclValue(const std::vector<TEntry>& entries) {
    std::string value(4, '\0');
    const std::uint32_t version = 2;
    std::memcpy(value.data(), &version, 4);
    for (const TEntry& entry : entries)
        value.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    return value;
}

// user::rw- user:nobody:rw- group::--- mask::rw- other::---
const std::string NamedUserAcl = AclValue({{UserObj, 6, NoId},
                                           {User, 6, Nobody},
                                           {GroupObj, 0, NoId},
                                           {Mask, 6, NoId},
                                           {Other, 0, NoId}});
// The same, as a folder's default for the files made in it.
const std::string& NamedUserDefault = NamedUserAcl;

// Every extended attribute of the file with its value.
std::map<std::string, std::string> Attributes(const std::string& path) {
    std::map<std::string, std::string> attributes;
    char names[4096];
    const ssize_t size = ::listxattr(path.c_str(), names, sizeof names);
    for (ssize_t at = 0; at < size; at += ssize_t(std::strlen(names + at)) + 1) {
        char value[4096];
        const ssize_t got = ::getxattr(path.c_str(), names + at, value, sizeof value);
        attributes[names + at] = got < 0 ? "?" : std::string(value, std::size_t(got));
    }
    return attributes;
}

struct Case {
    const char* name;
    // Sets up the file (and its folder), holding Old; returns errno where it cannot.
    std::function<int(const TemporaryFolder& folder, const std::string& file)> make;
    TAccess access;
    bool renamed;  // a new inode, else rewritten in place
    // What the file must have after, where not exactly what it had before.
    std::map<std::string, std::string> attributesAfter = {};
    mode_t modeAfter = 0;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

int Set(const std::string& path, const char* name, const std::string& value) {
    return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0 ? 0 : errno;
}

class ASavedFile : public testing::TestWithParam<Case> {};

TEST_P(ASavedFile, KeepsWhoMayReachIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to name another user in an ACL";
    const Case& c = GetParam();
    TemporaryFolder folder;
    ::umask(022);
    const std::string file = folder / "report.pdf";
    Put(file, Old);
    ::chmod(file.c_str(), 0640);
    if (const int error = c.make(folder, file); error != 0)
        GTEST_SKIP() << "the file system keeps no such attribute here: " << std::strerror(error);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const std::map<std::string, std::string> attributes = Attributes(file);

    ReplaceFile(file, New, c.access);

    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(Bytes(file), New);
    EXPECT_EQ(after.st_ino != before.st_ino, c.renamed);
    EXPECT_EQ(after.st_mode & 07777, c.modeAfter != 0 ? c.modeAfter : before.st_mode & 07777);
    EXPECT_EQ(Attributes(file), c.modeAfter != 0 ? c.attributesAfter : attributes);
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, ASavedFile,
    testing::Values(Case{"Plain", [](const TemporaryFolder&, const std::string&) { return 0; },
                         TAccess::AsBefore, true},
                    Case{"AclWithANamedUser",
                         [](const TemporaryFolder&, const std::string& file) {
                             return Set(file, "system.posix_acl_access", NamedUserAcl);
                         },
                         TAccess::AsBefore, true},
                    Case{"UserAttributes",
                         [](const TemporaryFolder&, const std::string& file) {
                             const int error = Set(file, "user.origin", "https://example.org/a");
                             return error != 0 ? error : Set(file, "user.xdg.comment", "отчёт");
                         },
                         TAccess::AsBefore, true},
                    Case{"AclAndAttributesWithAnotherHardLink",
                         [](const TemporaryFolder& folder, const std::string& file) {
                             fs::create_hard_link(file, folder / "other.pdf");
                             const int error = Set(file, "system.posix_acl_access", NamedUserAcl);
                             return error != 0 ? error : Set(file, "user.origin", "x");
                         },
                         TAccess::AsBefore, false},
                    // The new file would take the folder's default; the old one never had it.
                    Case{"NoAclInAFolderWithADefaultAcl",
                         [](const TemporaryFolder& folder, const std::string&) {
                             return Set(folder.Path(), "system.posix_acl_default",
                                        NamedUserDefault);
                         },
                         TAccess::AsBefore, true},
                    // The program's own files are its owner's alone, whatever they had.
                    Case{"OwnerOnlyOverAnAcl",
                         [](const TemporaryFolder&, const std::string& file) {
                             return Set(file, "system.posix_acl_access", NamedUserAcl);
                         },
                         TAccess::OwnerOnly,
                         true,
                         {},
                         0600}),
    CaseName<Case>);

}  // namespace
