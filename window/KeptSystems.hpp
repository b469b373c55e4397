// The systems kept when windows closed (and meanwhile), each a state file of its own in "kept/",
// named by when it was written, the process and a count ("kept/<ms>-<pid>-<n>"), so that no two
// windows or programs ever write one file. The newest MostKept, none older than LongestKept.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct TKeptEntry {
    std::string Name;      // as the state files are named: "kept/…"
    std::int64_t Written;  // milliseconds since 1970, UTC
};

// One window's entry: each keep replaces the one the window wrote before.
class TKeptSystems {
  public:
    static constexpr std::size_t MostKept = 20;
    static constexpr std::chrono::hours LongestKept{24 * 30};

    // Newest first. The one file earlier versions kept ("closed-system") is taken in first.
    static std::vector<TKeptEntry> List();

    // The window's system is now `bytes`: a new entry, the window's earlier one removed once it
    // is written. Unless `always`, bytes the window kept last are not written again. An older
    // entry holding the same bytes goes, as do entries past the newest MostKept and entries
    // older than LongestKept. False when the entry could not be written.
    bool Keep(const std::string& bytes, bool always);
    // The window's system is safe elsewhere (in its file): its entry goes.
    void Forget();

  private:
    std::string own_;  // the window's entry, empty before its first keep
    std::string ownBytes_;
};

// "18.12.2026 09:04:12", in the user's time zone.
std::string KeptTimeText(std::int64_t written);
