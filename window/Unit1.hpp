// The program's one window: the system's grids, the order and precision fields, the commands.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "solver/ConvergenceHistory.hpp"
#include "solver/IterationTable.hpp"
#include "solver/SimpleIt.hpp"
#include "system/SolveSteps.hpp"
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
#include "window/BlockChanges.hpp"
#include "window/ConvergenceReport.hpp"
#include "window/EquationCommands.hpp"
#include "window/IterationSheetText.hpp"
#include "window/KeptSystemCommands.hpp"
#include "window/ReportCommands.hpp"
#include "window/SolveReport.hpp"
#include "window/SystemDocument.hpp"
#include "window/SystemFileCommands.hpp"
#include "window/SystemGrids.hpp"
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

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Edit1KeyPress(char32_t& Key);
    void Edit2KeyPress(char32_t& Key);
    void StringGrid1KeyPress(char32_t& Key);
    void StringGrid2KeyPress(char32_t& Key);
    void ConvergenceItemClick();
    void FullCopyItemClick();
    void HelpItemClick();

  private:
    void KeepToTheEdges();
    void ShareTheRoom();
    void NameForScreenReaders();
    void OrderMenus();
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
    void OfferHelp();

    TField read_{};                                // by the solve command, last
    TConvergenceHistory history_;                  // of the last solve that iterated
    std::shared_ptr<TIterationTable> iterations_;  // of the same
    TConvergenceReport convergence_;
    TSolvedSystem solved_;                    // the same solve, for its report
    std::vector<long double> shownSolution_;  // every digit of what the solution grid shows
    // The row of grids and the rows above and below it, for the values of B, x and A to show whole.
    std::unique_ptr<TRoomSharing> room_;
    std::unique_ptr<TNarrowLayout> narrow_;

  public:
    // The system's grids as the commands on the system see them, and those commands.
    TSystemGrids Grids{
        Order, Edit1, Edit2, StringGrid1, StringGrid2, StringGrid3, [this] { ShareTheRoom(); }};
    TSystemDocument Document{*this, Grids};
    TBlockChanges BlockChanges{Grids, Document, [this] { ClearSolution(); }};
    TSystemFileCommands FileCommands{*this, Grids, Document, BlockChanges};
    TKeptSystemCommands KeptSystems{*this, Grids, Document, BlockChanges};
    TEquationCommands EquationCommands{
        Grids, BlockChanges,
        [this](int n, const std::function<TSystemCheck(const TSystemReader&)>& steps) {
            return ReadTexts(n, steps);
        }};
    TReportCommands ReportCommands{*this,    ConvergenceWindow, StringGrid3,
                                   Document, solved_,           convergence_};
};
