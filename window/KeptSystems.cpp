/*
 * Keeps each window's system in a state file of its own under "kept", whose name carries its date,
 * process and count. List reads the folder back by those names, newest first. Keep writes the new
 * entry, drops the window's earlier one and then prunes the folder through List. Forget drops the
 * window's entry, so that its next Keep writes afresh.
 */
#include "window/KeptSystems.hpp"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <optional>

#include "ui/StateFile.hpp"
#include "ui/StateFileList.hpp"

namespace {

const std::string Folder = "kept";
const std::string OldKeptFile = "closed-system";

// Wall clock rather than a steady one, since the dates are compared between runs and processes.
std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string EntryName(std::int64_t written, long process, unsigned count) {
    return Folder + '/' + std::to_string(written) + '-' + std::to_string(process) + '-' +
           std::to_string(count);
}

// Three numbers joined by '-'; anything else in the folder (a temporary file of the writer) is
// no entry.
std::optional<std::int64_t> WrittenOf(const std::string& name) {
    // The name must start with the folder and its slash: "kept/5-6-7" gives the leaf "5-6-7" and
    // the result 5.
    const std::string_view leaf = std::string_view(name).substr(Folder.size() + 1);
    const char* at = leaf.data();
    const char* const end = leaf.data() + leaf.size();
    std::int64_t numbers[3] = {};
    for (int k = 0; k < 3; ++k) {
        const auto [next, error] = std::from_chars(at, end, numbers[k]);
        // The first two numbers must be followed by '-', the third by the end: "5-6" fails at the
        // second, "5-6-7.tmp" at the third.
        if (error != std::errc() || next == at ||
            (k < 2 ? next == end || *next != '-' : next != end))
            return std::nullopt;
        at = next + (k < 2 ? 1 : 0);
    }
    return numbers[0];
}

// The one slot of earlier versions becomes an entry dated when it was written.
void TakeInOldKeptFile() {
    const std::optional<std::string> bytes = ReadStateFile(OldKeptFile);
    if (!bytes) return;
    // Process 0 and count 0 cannot clash with an entry from Keep, whose count starts at 1.
    const std::int64_t written = StateFileWritten(OldKeptFile).value_or(Now());
    // The old file goes only once its copy is written; after a failure it stays for the next call.
    if (MakeStateFolder(Folder) && WriteStateFile(EntryName(written, 0, 0), *bytes))
        RemoveStateFile(OldKeptFile);
}

}  // namespace

std::vector<TKeptEntry> TKeptSystems::List() {
    TakeInOldKeptFile();
    std::vector<TKeptEntry> entries;
    for (const std::string& name : ListStateFiles(Folder))
        if (const std::optional<std::int64_t> written = WrittenOf(name))
            entries.push_back({name, *written});
    std::sort(entries.begin(), entries.end(), [](const TKeptEntry& a, const TKeptEntry& b) {
        if (a.Written != b.Written) return a.Written > b.Written;
        // Within one millisecond the longer name comes first, so that of one process's counts 9
        // and 10 the later, 10, leads.
        return a.Name.size() != b.Name.size() ? a.Name.size() > b.Name.size() : a.Name > b.Name;
    });
    return entries;
}

// The count tells apart two entries of one process written within a millisecond.
bool TKeptSystems::Keep(const std::string& bytes, bool always) {
    // With `always` the same bytes are written again, which gives the entry a fresh date.
    if (!always && !own_.empty() && bytes == ownBytes_) return true;
    static unsigned count = 0;
    const std::int64_t now = Now();
    const std::string name = EntryName(now, long(::getpid()), ++count);
    if (!MakeStateFolder(Folder) || !WriteStateFile(name, bytes)) return false;
    // Removed only after the new entry is on disk: a failed write has returned above with the
    // earlier entry and own_ untouched.
    if (!own_.empty()) RemoveStateFile(own_);
    own_ = name;
    ownBytes_ = bytes;
    const std::int64_t oldest =
        now - std::chrono::duration_cast<std::chrono::milliseconds>(LongestKept).count();
    std::size_t shown = 0;
    // Newest first, so `shown` counts the entries already spared. The window's own is spared
    // whatever the limits; when it is the newest, at most 19 others stay beside it.
    for (const TKeptEntry& entry : List()) {
        if (entry.Name == own_) {
            ++shown;
            continue;
        }
        const bool past = shown >= MostKept || entry.Written < oldest;
        // The file is read only if its age and place have not already condemned it.
        if (past || (entry.Written < now && ReadStateFile(entry.Name) == bytes))
            RemoveStateFile(entry.Name);
        else
            ++shown;
    }
    return true;
}

// Clearing own_ makes the next Keep write even the bytes just forgotten.
void TKeptSystems::Forget() {
    if (own_.empty()) return;
    RemoveStateFile(own_);
    own_.clear();
    ownBytes_.clear();
}

std::string KeptTimeText(std::int64_t written) {
    // Whole seconds, the milliseconds dropped: 1500 becomes 1.
    const std::time_t seconds = std::time_t(written / 1000);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local);
    return text;
}
