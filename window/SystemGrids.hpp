// The system's grids and fields as the commands on the system see them: the order, the texts of
// the precision, A and B, and the menus of A and B.
#pragma once

#include <functional>
#include <string>

#include "system/SystemCells.hpp"
#include "system/SystemTexts.hpp"
#include "ui/MenuItem.hpp"
#include "ui/NotifyEvent.hpp"

class TEdit;
class TStringGrid;

class TSystemGrids {
  public:
    // The grids of A, B and x, the order and precision fields, and the order they show, which
    // lives outside; `shareRoom` runs whenever the grids have changed their size.
    TSystemGrids(int& order, TEdit& orderField, TEdit& precision, TStringGrid& a, TStringGrid& b,
                 TStringGrid& x, TNotifyEvent shareRoom);
    TSystemGrids(const TSystemGrids&) = delete;
    TSystemGrids& operator=(const TSystemGrids&) = delete;

    int Order() const { return order_; }
    // The one place the order is set: the grids take n equations (A n unknowns too) and A's
    // headers number them. Cells beyond a smaller order keep their texts, hidden.
    void ApplyOrder(int n);

    // A and B up to the order, and the precision: what a system file holds.
    TSystemTexts SystemOfOrder() const;
    // Every text a block change may rewrite, as the window shows it now.
    TSystemCells CellsShown() const;
    // Only what differs between the two is written, so that a step taken back leaves alone
    // whatever the user has typed since into the cells it did not touch.
    void ShowChanged(const TSystemCells& to, const TSystemCells& from);
    // The precision or any cell of A or B; cells beyond the order count too, since a larger order
    // would show them again.
    bool HoldsText() const;

    // On the menus of A and B.
    void SetMenuItem(const TMenuItem& item);
    void SetMenuCommand(const std::string& caption, TNotifyEvent command);
    // A block pasted into A or B, handed over to be made (TStringGrid::OnBlockChange).
    void SetOnBlockChange(const std::function<void(const TNotifyEvent& change)>& make);
    // After a change of the precision or a cell of A or B, by the user or a paste. ShowChanged
    // writes many and tells none: its step tells once, at its end.
    TNotifyEvent OnChange;

  private:
    void ResizeGrids();
    void LabelHeaders();

    int& order_;
    TEdit& orderField_;
    TEdit& precision_;
    TStringGrid& a_;
    TStringGrid& b_;
    TStringGrid& x_;
    TNotifyEvent shareRoom_;
    bool rewriting_ = false;
};
