#include "window/BlockChanges.hpp"

#include <utility>

#include "window/SystemGrids.hpp"

namespace {

const std::string UndoItem = "Отменить";
const std::string RedoItem = "Вернуть";
const std::string PasteName = "Вставка";

}  // namespace

TBlockChanges::TBlockChanges(TSystemGrids& grids, TSystemDocument& document,
                             TNotifyEvent clearSolution)
    : grids_(grids), document_(document), clearSolution_(std::move(clearSolution)) {}

void TBlockChanges::OfferUndo() {
    grids_.SetOnBlockChange([this](const TNotifyEvent& change) { PasteBlock(change); });
    undo_.OnChange = [this] { UndoChanged(); };
    UndoChanged();
}

// The file goes with the system: taking back an Open gives back the file the system before it
// belonged to, so that Save never writes one system over the other's file. The solution on
// display, of another system, goes either way.
void TBlockChanges::Replace(const std::string& name, const TSystemCells& cells,
                            const TDocument& file) {
    const TSystemCells before = grids_.CellsShown();
    const TDocument was = document_.File();
    const auto make = [this](const TSystemCells& to, const TSystemCells& from,
                             const TDocument& belongsTo) {
        grids_.ShowChanged(to, from);
        clearSolution_();
        document_.SetFile(belongsTo);
    };
    make(cells, before, file);
    undo_.Push(
        name, [=] { make(before, cells, was); }, [=] { make(cells, before, file); });
}

void TBlockChanges::Rewrite(const std::string& name, const TSystemCells& cells) {
    Replace(name, cells, document_.File());
}

// The paste decides where the block lands and asks its questions; the step is what it changed.
void TBlockChanges::PasteBlock(const TNotifyEvent& change) {
    const TSystemCells before = grids_.CellsShown();
    change();
    const TSystemCells after = grids_.CellsShown();
    if (after == before) return;
    undo_.Push(
        PasteName, [=, this] { grids_.ShowChanged(before, after); },
        [=, this] { grids_.ShowChanged(after, before); });
}

// Greyed out when there is nothing to take back or to make again. Every block change ends here.
void TBlockChanges::UndoChanged() {
    document_.Show();
    grids_.SetMenuItem({UndoItem, [this] { undo_.Undo(); }, {}, undo_.CanUndo(), {}});
    grids_.SetMenuItem({RedoItem, [this] { undo_.Redo(); }, {}, undo_.CanRedo(), {}});
}
