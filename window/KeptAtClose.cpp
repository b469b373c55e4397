// Closing never asks and never loses: the system as it stands goes to the user's state folder,
// and the next start offers it back from the menus of A and B.
#include <cstdio>
#include <string>

#include "system/KeptSystem.hpp"
#include "ui/Dialogs.hpp"
#include "ui/StateFile.hpp"
#include "window/Unit1.hpp"

namespace {

const std::string KeptFile = "closed-system";
const std::string RestoreItem = "Восстановить систему, бывшую при закрытии";
const std::string RestoreName = "Восстановление системы";
const std::string RestoreQuestion =
    std::string("Восстанавливаемая система заменит коэффициенты, правые части и точность.") + '\r' +
    "Продолжить?";

}  // namespace

// The file as the last close left it; what later closes of other windows write does not change
// what this menu offers.
void TForm1::OfferKeptSystem() {
    OnClose = [this] { FormClose(); };
    const std::optional<std::string> kept = ReadStateFile(KeptFile);
    if (!kept) return;
    keptAtClose_ = *kept;
    const std::string caption = RestoreItem + " (" + StateFileTime(KeptFile) + ")";
    for (TStringGrid* grid : {&StringGrid1, &StringGrid2})
        grid->SetMenuCommand(caption, [this] { RestoreItemClick(); });
}

// Nobody is left to tell when the write fails: the message goes to the standard error.
void TForm1::FormClose() {
    const TKeptSystem kept{CellsShown(), document_.FileName, SystemChanged()};
    if (!WriteStateFile(KeptFile, FormatKeptSystem(kept)))
        std::fprintf(stderr, "Jacobi: не удалось сохранить систему в папке %s\n",
                     StateFolder().c_str());
}

// One step that Отменить takes back. A file that does not parse is refused whole.
void TForm1::RestoreItemClick() {
    TKeptSystem kept;
    try {
        kept = ParseKeptSystem(keptAtClose_);
    } catch (const EKeptSystem& error) {
        ShowMessage("Систему, бывшую при закрытии, восстановить нельзя: файл «" + StateFolder() +
                    '/' + KeptFile + "» повреждён." + '\r' + error.what());
        return;
    }
    if (SystemHoldsText() && !AskYesNo(RestoreQuestion)) return;
    std::optional<TSystemTexts> saved;
    if (!kept.Changed && !kept.FileName.empty()) saved = TextsOf(kept.Cells);
    ReplaceSystem(RestoreName, kept.Cells, {kept.FileName, saved});
}
