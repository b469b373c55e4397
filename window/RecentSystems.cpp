// "Недавние системы": the files last opened or saved, newest first, on the menus of A and B.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/Dialogs.hpp"
#include "ui/FileDialogs.hpp"
#include "ui/Settings.hpp"
#include "window/Unit1.hpp"

namespace {

const std::string RecentItem = "Недавние системы";
const std::string RecentKey = "recent systems";
constexpr std::size_t RecentKept = 8;

}  // namespace

// The dialogs start beside the newest of them.
void TForm1::OfferRecentSystems() {
    const std::vector<std::string> recent = ReadSettingList(RecentKey);
    if (!recent.empty()) StartFileDialogsBeside(recent.front());
    ShowRecentSystems(recent);
}

// Greyed out while there is none.
void TForm1::ShowRecentSystems(const std::vector<std::string>& recent) {
    TMenuItem item{RecentItem, {}, {}, !recent.empty(), {}};
    for (const std::string& path : recent)
        item.Items.push_back({path, [this, path] { RecentItemClick(path); }, {}, true, {}});
    for (TStringGrid* grid : {&StringGrid1, &StringGrid2}) grid->SetMenuItem(item);
}

// By its whole path, which does not depend on the folder the program was started in.
void TForm1::RememberFile(const std::string& path) {
    const std::string whole = std::filesystem::absolute(path).lexically_normal().string();
    std::vector<std::string> recent = ReadSettingList(RecentKey);
    std::erase(recent, whole);
    recent.insert(recent.begin(), whole);
    if (recent.size() > RecentKept) recent.resize(RecentKept);
    WriteSettingList(RecentKey, recent);
    ShowRecentSystems(recent);
}

// A file that has gone since is said so and taken off the list.
void TForm1::RecentItemClick(const std::string& path) {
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
