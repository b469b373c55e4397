// The file the system belongs to, named in the window's caption with a * once the system differs
// from what the file held when last opened or saved.
#pragma once

#include <optional>
#include <string>

#include "system/SystemTexts.hpp"

class TForm;
class TSystemGrids;

// A file and the system's texts as it was last opened or saved (none when unknown).
struct TDocument {
    std::string FileName;
    std::optional<TSystemTexts> Saved;
};

class TSystemDocument {
  public:
    // Follows every change of the texts the file holds, by the user or a paste.
    TSystemDocument(TForm& form, TSystemGrids& grids);

    const TDocument& File() const { return file_; }
    // Named in the caption by the next Show.
    void SetFile(const TDocument& file) { file_ = file; }
    // What Save would write against what the file held.
    bool Changed() const;
    void Show();

  private:
    TForm& form_;
    const TSystemGrids& grids_;
    TDocument file_;  // proposed when saving
};
