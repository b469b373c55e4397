// Changes of many cells at once (a block paste, Open, Новая система, a restore, a rewrite by any
// other command), each one step on the undo stack that Отменить takes back and Вернуть makes
// again, byte for byte.
#include <string>

#include "window/Unit1.hpp"

namespace {

const std::string UndoItem = "Отменить";
const std::string RedoItem = "Вернуть";
const std::string PasteName = "Вставка";

}  // namespace

TSystemCells TForm1::CellsShown() const {
    TSystemCells cells;
    cells.Order = Order;
    cells.OrderField = Edit1.Text();
    cells.Precision = Edit2.Text();
    for (int i = 1; i <= MaxOrder; ++i) {
        for (int j = 1; j <= MaxOrder; ++j) cells.At(i, j) = StringGrid1.Cells(j, i);
        cells.B[i - 1] = StringGrid2.Cells(0, i);
    }
    return cells;
}

// Only what differs between the two is written, so that a step taken back leaves alone whatever
// the user has typed since into the cells it did not touch.
void TForm1::ShowChanged(const TSystemCells& to, const TSystemCells& from) {
    rewriting_ = true;
    if (to.OrderField != from.OrderField) Edit1.SetText(to.OrderField);
    if (to.Precision != from.Precision) Edit2.SetText(to.Precision);
    for (int i = 1; i <= MaxOrder; ++i) {
        for (int j = 1; j <= MaxOrder; ++j)
            if (to.At(i, j) != from.At(i, j)) StringGrid1.SetCells(j, i, to.At(i, j));
        if (to.B[i - 1] != from.B[i - 1]) StringGrid2.SetCells(0, i, to.B[i - 1]);
    }
    if (to.Order != from.Order) {
        Order = to.Order;
        ResizeGrids();
        LabelHeaders();
    }
    rewriting_ = false;
}

void TForm1::RewriteSystem(const std::string& name, const TSystemTexts& texts) {
    ReplaceSystem(name, CellsOf(texts), document_);
}

// The file goes with the system: taking back an Open gives back the file the system before it
// belonged to, so that Save never writes one system over the other's file. The solution on
// display, of another system, goes either way.
void TForm1::ReplaceSystem(const std::string& name, const TSystemCells& cells,
                           const TDocument& document) {
    const TSystemCells before = CellsShown();
    const TDocument was = document_;
    const auto make = [this](const TSystemCells& to, const TSystemCells& from,
                             const TDocument& file) {
        ShowChanged(to, from);
        document_ = file;
        ClearSolution();
    };
    make(cells, before, document);
    UndoStack.Push(
        name, [=] { make(before, cells, was); }, [=] { make(cells, before, document); });
}

// The paste decides where the block lands and asks its questions; the step is what it changed.
void TForm1::PasteBlock(const TNotifyEvent& change) {
    const TSystemCells before = CellsShown();
    change();
    const TSystemCells after = CellsShown();
    if (after == before) return;
    UndoStack.Push(
        PasteName, [=, this] { ShowChanged(before, after); },
        [=, this] { ShowChanged(after, before); });
}

void TForm1::OfferUndo() {
    for (TStringGrid* grid : {&StringGrid1, &StringGrid2})
        grid->OnBlockChange = [this](const TNotifyEvent& change) { PasteBlock(change); };
    UndoStack.OnChange = [this] { UndoChanged(); };
    UndoChanged();
}

// Greyed out when there is nothing to take back or to make again. Every block change ends here.
void TForm1::UndoChanged() {
    ShowDocument();
    for (TStringGrid* grid : {&StringGrid1, &StringGrid2}) {
        grid->SetMenuItem({UndoItem, [this] { UndoStack.Undo(); }, {}, UndoStack.CanUndo(), {}});
        grid->SetMenuItem({RedoItem, [this] { UndoStack.Redo(); }, {}, UndoStack.CanRedo(), {}});
    }
}
