#include "window/SystemFileCommands.hpp"

#include <algorithm>
#include <filesystem>

#include "files/FileReplacement.hpp"
#include "files/SaveLeftovers.hpp"
#include "system/SystemFile.hpp"
#include "ui/Dialogs.hpp"
#include "ui/FileDialogs.hpp"
#include "ui/Settings.hpp"
#include "ui/TForm.hpp"
#include "window/BlockChanges.hpp"
#include "window/SystemDocument.hpp"
#include "window/SystemGrids.hpp"

namespace {

const std::string OpenItem = "Открыть систему…";
const std::string SaveItem = "Сохранить систему…";
const std::string NewItem = "Новая система";
const std::string OpenName = "Открытие системы";

const std::string ReplaceQuestion =
    std::string("Открываемая система заменит коэффициенты, правые части и точность.") + '\r' +
    "Продолжить?";
const std::string ClearQuestion =
    std::string("Коэффициенты, правые части и точность будут стёрты.") + '\r' + "Продолжить?";
const std::string OldCopyOffer =
    std::string(
        "Найдена копия прежнего содержимого файла «%f», оставшаяся от прерванного "
        "сохранения: «%c».") +
    '\r' + "Открыть систему из этой копии? Копия будет удалена, система останется в окне " +
    "несохранённой. Если нет, копия останется на месте.";
const std::string NothingToSave = "Порядок матрицы меньше 1: сохранять нечего.";
const std::string SaveAsOffer = "Сохранить как…?";

const std::string RecentItem = "Недавние системы";
const std::string RecentKey = "recent systems";
constexpr std::size_t RecentKept = 8;

}  // namespace

TSystemFileCommands::TSystemFileCommands(TForm& form, TSystemGrids& grids,
                                         TSystemDocument& document, TBlockChanges& changes)
    : form_(form), grids_(grids), document_(document), changes_(changes) {}

void TSystemFileCommands::OfferFileCommands() {
    grids_.SetMenuItem({OpenItem, [this] { OpenItemClick(); }, "Ctrl+O", true, {}});
    grids_.SetMenuItem({SaveItem, [this] { SaveItemClick(); }, "Ctrl+S", true, {}});
    grids_.SetMenuCommand(NewItem, [this] { NewItemClick(); });
    form_.SetShortcut("Ctrl+O", [this] { OpenItemClick(); });
    form_.SetShortcut("Ctrl+S", [this] { SaveItemClick(); });
    form_.OnDropFile = [this](const std::string& path) { OpenSystem(path); };
}

void TSystemFileCommands::OpenItemClick() {
    const std::string path = AskOpenFileName();
    if (!path.empty()) OpenSystem(path);
}

// Read whole before anything changes.
void TSystemFileCommands::OpenSystem(const std::string& path) {
    if (OfferOldCopy(path)) return;
    const TSystemTexts texts = ReadSystemFile(path);
    if (grids_.HoldsText() && !AskYesNo(ReplaceQuestion)) return;
    changes_.Replace(OpenName, CellsOf(texts), {path, texts});
    StartFileDialogsBeside(path);
    RememberFile(path);
}

// A text no file can hold is refused before the user is asked for a name.
void TSystemFileCommands::SaveItemClick() {
    if (grids_.Order() < 1) {
        ShowMessage(NothingToSave);
        return;
    }
    const TSystemTexts texts = grids_.SystemOfOrder();
    FormatSystem(texts);
    // A protected file is left as it is; the user may choose another.
    for (std::string path = AskSaveFileName(document_.File().FileName); !path.empty();
         path = AskSaveFileName(path)) {
        if (OfferOldCopy(path)) return;
        try {
            WriteSystemFile(path, texts);
            document_.SetFile({path, texts});
            document_.Show();
            StartFileDialogsBeside(path);
            RememberFile(path);
            return;
        } catch (const EWriteProtected& refused) {
            if (!AskYesNo(refused.what() + std::string("\r") + SaveAsOffer)) return;
        }
    }
}

// The whole old content that an interrupted save left beside the file, offered back before the
// file is opened or saved over. Taken, it is in the window, which keeps it as it keeps any
// system; true then, and the command goes no further.
bool TSystemFileCommands::OfferOldCopy(const std::string& path) {
    const std::string copy = FoundOldCopy(path);
    if (copy.empty()) return false;
    std::string question = OldCopyOffer;
    question.replace(question.find("%c"), 2, copy);
    question.replace(question.find("%f"), 2, path);
    if (!AskYesNo(question)) return false;
    const TSystemTexts texts = ReadSystemFile(copy);
    if (grids_.HoldsText() && !AskYesNo(ReplaceQuestion)) return true;
    changes_.Replace(OpenName, CellsOf(texts), {path, {}});
    RemoveOldCopies(path);
    return true;
}

void TSystemFileCommands::NewItemClick() {
    if (grids_.HoldsText() && !AskYesNo(ClearQuestion)) return;
    TSystemCells cleared = grids_.CellsShown();
    cleared.Precision.clear();
    for (std::string& cell : cleared.A) cell.clear();
    for (std::string& cell : cleared.B) cell.clear();
    changes_.Replace(NewItem, cleared, {});
}

void TSystemFileCommands::OfferRecentSystems() {
    const std::vector<std::string> recent = ReadSettingList(RecentKey);
    if (!recent.empty()) StartFileDialogsBeside(recent.front());
    ShowRecentSystems(recent);
}

// Newest first; greyed out while there is none.
void TSystemFileCommands::ShowRecentSystems(const std::vector<std::string>& recent) {
    TMenuItem item{RecentItem, {}, {}, !recent.empty(), {}};
    for (const std::string& path : recent)
        item.Items.push_back({path, [this, path] { RecentItemClick(path); }, {}, true, {}});
    grids_.SetMenuItem(item);
}

// By its whole path, which does not depend on the folder the program was started in.
void TSystemFileCommands::RememberFile(const std::string& path) {
    const std::string whole = std::filesystem::absolute(path).lexically_normal().string();
    std::vector<std::string> recent = ReadSettingList(RecentKey);
    std::erase(recent, whole);
    recent.insert(recent.begin(), whole);
    if (recent.size() > RecentKept) recent.resize(RecentKept);
    WriteSettingList(RecentKey, recent);
    ShowRecentSystems(recent);
}

// A file that has gone since is said so and taken off the list.
void TSystemFileCommands::RecentItemClick(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        std::vector<std::string> recent = ReadSettingList(RecentKey);
        std::erase(recent, path);
        WriteSettingList(RecentKey, recent);
        ShowRecentSystems(recent);
        ShowMessage("Файла «" + path + "» больше нет." + '\r' + "Он убран из недавних систем.");
        return;
    }
    OpenSystem(path);
}
