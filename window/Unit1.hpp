// The program's one window: the system's grids, the order and precision fields, the commands.
#pragma once

#include <string>

#include "solver/ConvergenceHistory.hpp"
#include "solver/SimpleIt.hpp"
#include "ui/ConvergenceWindow.hpp"
#include "ui/TBitBtn.hpp"
#include "ui/TButton.hpp"
#include "ui/TEdit.hpp"
#include "ui/TForm.hpp"
#include "ui/TLabel.hpp"
#include "ui/TStringGrid.hpp"
#include "window/ConvergenceReport.hpp"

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
    TField A(int i, int j) { return {&StringGrid1, j, i}; }
    TField B(int i) { return {&StringGrid2, 0, i}; }
    TField Precision() { return {nullptr, 0, 0}; }
    std::string Text(TField field) const;
    // Both note the field as the one read last, where a failed solve takes the user.
    bool Filled(TField field);
    long double Converted(TField field);
    void GoToFieldRead();
    bool FieldsFilled(int n);
    void ReadSystem(int n);
    bool Iterate(int n);
    void ShowSolution(int n);
    void FollowSolve(TSolveEnd end, int n);

    TField read_{};                // by the solve command, last
    TConvergenceHistory history_;  // of the last solve that iterated
    TConvergencePlot convergence_;
};
