/*
 * Keeps the window's unsaved system in the state folder, on a timer and when the form closes, and
 * offers systems kept earlier in a submenu. OfferKeptSystems sets up both sides: it connects the
 * form and the timer, reads the kept files into offered_ and builds an entry for each. The timer
 * and the closing meet in Keep, which decides whether there is anything to write. A restore parses
 * the bytes read at that time and passes through TBlockChanges::Replace, so it is a step that can
 * be taken back.
 */
#include "window/KeptSystemCommands.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/Convert.hpp"
#include "system/KeptSystem.hpp"
#include "ui/Dialogs.hpp"
#include "ui/StateFile.hpp"
#include "ui/TForm.hpp"
#include "window/BlockChanges.hpp"
#include "window/SystemDocument.hpp"
#include "window/SystemGrids.hpp"

namespace {

const std::string RestoreItem = "Восстановить систему…";
const std::string RestoreName = "Восстановление системы";
const std::string RestoreQuestion =
    std::string("Восстанавливаемая система заменит коэффициенты, правые части и точность.") + '\r' +
    "Продолжить?";

// When, which file, which order: "18.12.2026 09:04:12 — a.tsv, порядок 3".
std::string OfferedCaption(const TKeptEntry& entry, const std::string& bytes) {
    std::string caption = KeptTimeText(entry.Written) + " — ";
    // The parse comes before anything is added, so a damaged file gets its time and "файл
    // повреждён". It stays in the menu, and choosing it tells what is wrong.
    try {
        const TKeptSystem kept = ParseKeptSystem(bytes);
        caption += kept.FileName.empty() ? std::string("без файла")
                                         : std::filesystem::path(kept.FileName).filename().string();
        return caption + ", порядок " + IntToText(kept.Cells.Order);
    } catch (const EKeptSystem&) {
        return caption + "файл повреждён";
    }
}

// Whatever folder the program is started from next, the name leads to the same file.
std::string WholePath(const std::string& path) {
    // An empty path means a system without a file and has to stay empty, since the caption and the
    // restore test for that.
    if (path.empty()) return path;
    std::error_code error;
    // The overload with an error code reports failure without throwing; the path is then kept as
    // given. Normalising works on the text alone: "/a/b/../c.tsv" becomes "/a/c.tsv".
    const std::filesystem::path whole = std::filesystem::absolute(path, error);
    return error ? path : whole.lexically_normal().string();
}

}  // namespace

TKeptSystemCommands::TKeptSystemCommands(TForm& form, TSystemGrids& grids,
                                         TSystemDocument& document, TBlockChanges& changes)
    : form_(form), grids_(grids), document_(document), changes_(changes) {}

// Greyed out while there is none.
void TKeptSystemCommands::OfferKeptSystems() {
    form_.OnClose = [this] { KeepSystem(); };
    autosave_.OnTimer = [this] { Keep(false); };
    autosave_.SetInterval(autosavePeriod_);
    autosave_.SetEnabled(true);
    for (const TKeptEntry& entry : TKeptSystems::List()) {
        // Counts the files actually read, so an unreadable one does not take up a place.
        if (offered_.size() == TKeptSystems::MostKept) break;
        if (std::optional<std::string> bytes = ReadStateFile(entry.Name))
            offered_.push_back({entry, std::move(*bytes)});
    }
    TMenuItem item{RestoreItem, {}, {}, !offered_.empty(), {}};
    // Each handler holds an index into offered_, so the order of its elements must not change once
    // the menu is built.
    for (std::size_t k = 0; k < offered_.size(); ++k)
        item.Items.push_back({OfferedCaption(offered_[k].Entry, offered_[k].Bytes),
                              [this, k] { RestoreItemClick(k); },
                              {},
                              true,
                              {}});
    grids_.SetMenuItem(item);
}

void TKeptSystemCommands::KeepSystem() {
    Keep(true);
}

// Nobody is left to tell when the write fails at an ending: the message goes to the standard
// error.
void TKeptSystemCommands::Keep(bool always) {
    // An empty window returns before Forget, so what was kept earlier stays.
    if (!grids_.HoldsText()) return;
    // A system that matches its file needs no second copy, so the one kept is dropped. Past this
    // point the system is known to be changed, hence the literal true below.
    if (!document_.Changed()) {
        kept_.Forget();
        return;
    }
    const TKeptSystem kept{grids_.CellsShown(), WholePath(document_.File().FileName), true};
    if (!kept_.Keep(FormatKeptSystem(kept), always))
        std::fprintf(stderr, "Jacobi: не удалось сохранить систему в папке %s\n",
                     StateFolder().c_str());
}

// A file that does not parse is refused whole.
void TKeptSystemCommands::RestoreItemClick(std::size_t k) {
    const TOffered& offered = offered_.at(k);
    TKeptSystem kept;
    try {
        kept = ParseKeptSystem(offered.Bytes);
    } catch (const EKeptSystem& error) {
        ShowMessage("Систему, бывшую при закрытии, восстановить нельзя: файл «" + StateFolder() +
                    '/' + offered.Entry.Name + "» повреждён." + '\r' + error.what());
        return;
    }
    if (grids_.HoldsText() && !AskYesNo(RestoreQuestion)) return;
    std::optional<TSystemTexts> saved;
    // The file's texts are known only when the kept system did not differ from them; otherwise
    // saved stays empty while the file name is still restored.
    if (!kept.Changed && !kept.FileName.empty()) saved = TextsOf(kept.Cells);
    changes_.Replace(RestoreName, kept.Cells, {kept.FileName, saved});
}
