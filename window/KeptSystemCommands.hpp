// The systems kept when windows closed, offered back under "Восстановить систему…" on the
// menus of A and B, newest first; and this window's own system kept at every ending: its close,
// a signal asking the program to end, the session manager saving the session, a lost display,
// and every autosave period while it differs from its file, so that even a kill loses at most
// that much. An empty window, or one whose system its file holds, keeps nothing.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "ui/ProgramEndings.hpp"
#include "ui/TTimer.hpp"
#include "window/KeptSystems.hpp"

class TBlockChanges;
class TForm;
class TSystemDocument;
class TSystemGrids;

class TKeptSystemCommands {
  public:
    TKeptSystemCommands(TForm& form, TSystemGrids& grids, TSystemDocument& document,
                        TBlockChanges& changes);

    // The kept systems as they were when the window was made: what other windows keep later
    // does not change what this one offers.
    void OfferKeptSystems();
    // As the window's close keeps it.
    void KeepSystem();
    // The kept system offered `k`-th takes the place of the one in the window, after a question
    // when that holds any text; one step that Отменить takes back.
    void RestoreItemClick(std::size_t k);

    // Thirty seconds; tests shorten it for windows made afterwards.
    static void SetAutosavePeriod(std::chrono::milliseconds period) { autosavePeriod_ = period; }

  private:
    struct TOffered {
        TKeptEntry Entry;
        std::string Bytes;
    };
    void Keep(bool always);

    inline static std::chrono::milliseconds autosavePeriod_ = std::chrono::seconds(30);

    TForm& form_;
    TSystemGrids& grids_;
    TSystemDocument& document_;
    TBlockChanges& changes_;
    std::vector<TOffered> offered_;
    TKeptSystems kept_;
    TTimer autosave_;
    TEndingWatch ending_{[this] { Keep(true); }};
};
