// The window's commands on system files: open, save, a new empty system.
#include <string>

#include "platform/Convert.hpp"
#include "system/FileReplacement.hpp"
#include "system/SystemFile.hpp"
#include "ui/Dialogs.hpp"
#include "ui/FileDialogs.hpp"
#include "window/Unit1.hpp"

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
const std::string NothingToSave = "Порядок матрицы меньше 1: сохранять нечего.";
const std::string SaveAsOffer = "Сохранить как…?";

}  // namespace

void TForm1::OfferFileCommands() {
    for (TStringGrid* grid : {&StringGrid1, &StringGrid2}) {
        grid->SetMenuItem({OpenItem, [this] { OpenItemClick(); }, "Ctrl+O", true, {}});
        grid->SetMenuItem({SaveItem, [this] { SaveItemClick(); }, "Ctrl+S", true, {}});
        grid->SetMenuCommand(NewItem, [this] { NewItemClick(); });
    }
    SetShortcut("Ctrl+O", [this] { OpenItemClick(); });
    SetShortcut("Ctrl+S", [this] { SaveItemClick(); });
    OnDropFile = [this](const std::string& path) { OpenSystem(path); };
}

void TForm1::OpenItemClick() {
    const std::string path = AskOpenFileName();
    if (!path.empty()) OpenSystem(path);
}

// Read whole before anything changes; one step that Отменить takes back.
void TForm1::OpenSystem(const std::string& path) {
    const TSystemTexts texts = ReadSystemFile(path);
    if (SystemHoldsText() && !AskYesNo(ReplaceQuestion)) return;
    ReplaceSystem(OpenName, CellsOf(texts), {path, texts});
    StartFileDialogsBeside(path);
    RememberFile(path);
}

// A text no file can hold is refused before the user is asked for a name.
void TForm1::SaveItemClick() {
    if (Order < 1) {
        ShowMessage(NothingToSave);
        return;
    }
    const TSystemTexts texts = SystemOfOrder();
    FormatSystem(texts);
    // A protected file is left as it is; the user may choose another.
    for (std::string path = AskSaveFileName(document_.FileName); !path.empty();
         path = AskSaveFileName(path)) {
        try {
            WriteSystemFile(path, texts);
            document_ = {path, texts};
            ShowDocument();
            StartFileDialogsBeside(path);
            RememberFile(path);
            return;
        } catch (const EWriteProtected& refused) {
            if (!AskYesNo(refused.what() + std::string("\r") + SaveAsOffer)) return;
        }
    }
}

void TForm1::NewItemClick() {
    if (SystemHoldsText() && !AskYesNo(ClearQuestion)) return;
    TSystemCells cleared = CellsShown();
    cleared.Precision.clear();
    for (std::string& cell : cleared.A) cell.clear();
    for (std::string& cell : cleared.B) cell.clear();
    ReplaceSystem(NewItem, cleared, {});
}

// Cells beyond the order count too: a larger order would show them again.
bool TForm1::SystemHoldsText() const {
    if (!Edit2.Text().empty()) return true;
    for (int i = 1; i <= MaxOrder; ++i) {
        if (!StringGrid2.Cells(0, i).empty()) return true;
        for (int j = 1; j <= MaxOrder; ++j)
            if (!StringGrid1.Cells(j, i).empty()) return true;
    }
    return false;
}

TSystemTexts TForm1::SystemOfOrder() const {
    TSystemTexts texts{Edit2.Text(), {}};
    for (int i = 1; i <= Order; ++i) {
        texts.Rows.emplace_back();
        for (int j = 1; j <= Order; ++j) texts.Rows.back().push_back(StringGrid1.Cells(j, i));
        texts.Rows.back().push_back(StringGrid2.Cells(0, i));
    }
    return texts;
}
