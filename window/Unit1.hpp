// The program's one window: the system's grids, the order and precision fields, the commands.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "solver/ConvergenceHistory.hpp"
#include "solver/IterationTable.hpp"
#include "solver/SimpleIt.hpp"
#include "system/SolveSteps.hpp"
#include "system/SystemCells.hpp"
#include "system/SystemTexts.hpp"
#include "ui/ConvergenceWindow.hpp"
#include "ui/NarrowLayout.hpp"
#include "ui/RoomSharing.hpp"
#include "ui/TBitBtn.hpp"
#include "ui/TButton.hpp"
#include "ui/TEdit.hpp"
#include "ui/TForm.hpp"
#include "ui/TLabel.hpp"
#include "ui/TStringGrid.hpp"
#include "ui/TUndoStack.hpp"
#include "window/ConvergenceReport.hpp"
#include "window/IterationSheetText.hpp"
#include "window/SolveReport.hpp"
#include "window/WorkedSweep.hpp"

// The system as the solve command last converted and solved it; zero at program start.
extern int Order;
extern TMatrix MatrixA;
extern TVector VectorB;
extern TVector VectorX;
extern long double Eps;
extern int IterCount;

class TForm1 : public TForm {
  public:
    TForm1();

    // In tab order, then the labels.
    TButton Button1{Handle()};
    TStringGrid StringGrid1{Handle()};  // A: grid column j, grid row i holds A[i, j]
    TStringGrid StringGrid2{Handle()};  // B: row i of column 0
    TStringGrid StringGrid3{Handle()};  // x: row i of column 0
    TBitBtn BitBtn1{Handle()};
    TButton Button2{Handle()};
    TEdit Edit1{Handle()};  // order
    TEdit Edit2{Handle()};  // precision
    TLabel Label1{Handle()};
    TLabel Label2{Handle()};
    TLabel Label3{Handle()};
    TLabel Label4{Handle()};
    TLabel Label5{Handle()};  // iteration count of the last solve
    // How the last solve went; opened from the solution grid's context menu.
    TConvergenceWindow ConvergenceWindow{*this};
    // The block changes, which Отменить and Вернуть on the menus of A and B take back and redo.
    TUndoStack UndoStack;

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Edit1KeyPress(char32_t& Key);
    void Edit2KeyPress(char32_t& Key);
    void StringGrid1KeyPress(char32_t& Key);
    void StringGrid2KeyPress(char32_t& Key);
    void ConvergenceItemClick();
    void FullCopyItemClick();
    void OpenItemClick();
    void SaveItemClick();
    void NewItemClick();
    void ReportItemClick();
    void SaveReportItemClick();
    void HelpItemClick();
    void ReorderItemClick();
    void RandomItemClick();
    // The system in the file takes the place of the one in the window, after a question when
    // that holds any text. A file that holds no system leaves the window as it was.
    void OpenSystem(const std::string& path);
    // Many cells rewritten as one step the user can take back (Отменить) and make again
    // (Вернуть), byte for byte: afterwards the window holds exactly `texts` (the order, the
    // precision, A and B; cells beyond the order emptied). The file stays the one open. `name`
    // names the step.
    void RewriteSystem(const std::string& name, const TSystemTexts& texts);
    // Every text a block change may rewrite, as the window holds it now.
    TSystemCells CellsShown() const;

  private:
    void KeepToTheEdges();
    void NameForScreenReaders();
    void ResizeGrids();
    void LabelHeaders();
    // A field the solve reads: a cell of A or B, or the precision (no grid).
    struct TField {
        TStringGrid* grid;
        int col, row;
    };
    class TGridReader;  // notes in read_ each field it reads for the solve
    void GoToFieldRead();
    void GoToFailingColumn(int n);
    bool ReadSystem(int n);
    // The steps run on the window's texts; false once the user has been told why they stopped,
    // and taken to the field or the column to blame (the column by MatrixA).
    bool ReadTexts(int n, const std::function<TSystemCheck(const TSystemReader&)>& steps);
    std::optional<EIterationStopped> Iterate(int n);
    void RunIteration(int n);
    void ShowSolution(int n);
    void ClearSolution();
    void FollowSolve(TSolveEnd end);
    void OfferFileCommands();
    void OfferReportCommands();
    void OfferSolvedReport();
    void OfferHelp();
    void PutHelpLast();
    std::string ReportPage() const;
    bool SystemHoldsText() const;
    TSystemTexts SystemOfOrder() const;
    // The file the system belongs to, and its texts as last opened or saved (none when unknown).
    struct TDocument {
        std::string FileName;
        std::optional<TSystemTexts> Saved;
    };
    void ShowChanged(const TSystemCells& to, const TSystemCells& from);
    void ReplaceSystem(const std::string& name, const TSystemCells& cells,
                       const TDocument& document);
    void PasteBlock(const TNotifyEvent& change);
    void OfferUndo();
    void OfferEquationCommands();
    bool EquationsHoldText() const;
    void UndoChanged();
    void FollowChanges();
    void OfferKeptSystem();
    void OfferRecentSystems();
    void ShowRecentSystems(const std::vector<std::string>& recent);
    void RememberFile(const std::string& path);
    void RecentItemClick(const std::string& path);
    void FormClose();
    void RestoreItemClick();
    bool SystemChanged() const;
    void ShowDocument();

    TField read_{};                                // by the solve command, last
    TConvergenceHistory history_;                  // of the last solve that iterated
    std::shared_ptr<TIterationTable> iterations_;  // of the same
    TConvergenceReport convergence_;
    TSolvedSystem solved_;                    // the same solve, for its report
    std::vector<long double> shownSolution_;  // every digit of what the solution grid shows
    // Width past the designed size, for the values of B, x and A to show whole.
    std::unique_ptr<TRoomSharing> room_;
    std::unique_ptr<TNarrowLayout> narrow_;
    std::uint32_t variant_ = 0;  // of the last random system, the next one proposed
    TDocument document_;         // the file is proposed when saving
    std::string keptAtClose_;    // by the last close before this window was made
    bool rewriting_ = false;     // by a block change, which tells of it once at its end
};
