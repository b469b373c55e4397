// The window's commands on system files: open, save, a new empty system and the files last
// opened or saved ("Недавние системы"). Each change of the system is one step that Отменить
// takes back.
#pragma once

#include <string>
#include <vector>

class TBlockChanges;
class TForm;
class TSystemDocument;
class TSystemGrids;

class TSystemFileCommands {
  public:
    TSystemFileCommands(TForm& form, TSystemGrids& grids, TSystemDocument& document,
                        TBlockChanges& changes);

    // Открыть, Сохранить and Новая система on the menus of A and B, with their keys in the
    // window; a file dropped on the window opens.
    void OfferFileCommands();
    // The dialogs start beside the newest of them.
    void OfferRecentSystems();

    // The system in the file takes the place of the one in the window, after a question when
    // that holds any text. A file that holds no system leaves the window as it was.
    void OpenSystem(const std::string& path);
    void OpenItemClick();
    void SaveItemClick();
    void NewItemClick();
    void RecentItemClick(const std::string& path);

  private:
    bool OfferOldCopy(const std::string& path);
    void ShowRecentSystems(const std::vector<std::string>& recent);
    void RememberFile(const std::string& path);

    TForm& form_;
    TSystemGrids& grids_;
    TSystemDocument& document_;
    TBlockChanges& changes_;
};
