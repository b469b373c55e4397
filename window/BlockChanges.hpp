// Changes of many cells at once (a block paste, Open, Новая система, a restore, a rewrite by any
// other command), each one step that Отменить takes back and Вернуть makes again, byte for byte.
#pragma once

#include <string>

#include "system/SystemCells.hpp"
#include "ui/NotifyEvent.hpp"
#include "ui/TUndoStack.hpp"
#include "window/SystemDocument.hpp"

class TSystemGrids;

class TBlockChanges {
  public:
    // `clearSolution` whenever a step is made, taken back or made again, while the file is still
    // the one of the system replaced: the solution on display described that system.
    TBlockChanges(TSystemGrids& grids, TSystemDocument& document, TNotifyEvent clearSolution);

    // Отменить and Вернуть on the menus of A and B; a paste into them becomes a step.
    void OfferUndo();
    // Afterwards the window holds `cells` and the system belongs to `file`. `name` names the step.
    void Replace(const std::string& name, const TSystemCells& cells, const TDocument& file);
    // The same, the file staying the one open.
    void Rewrite(const std::string& name, const TSystemCells& cells);

  private:
    void PasteBlock(const TNotifyEvent& change);
    void UndoChanged();

    TSystemGrids& grids_;
    TSystemDocument& document_;
    TNotifyEvent clearSolution_;
    TUndoStack undo_;
};
