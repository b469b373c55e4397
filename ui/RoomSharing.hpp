// The width of a row of grids shared out by what they show: the grids on the right first.
#pragma once

#include <vector>

class TControl;
class TStringGrid;

// The wide grid (anchored to both sides) takes what the window grows by, and gives back what it
// shrinks by. The grids to its right (anchored right), from the rightmost, take as many pixels
// as they lack to show their longest value whole, beside their scroll bar, each with its caption
// (or none): first of the window's growth, then of the empty gaps between them and at the right
// edge (the widest first, down to a small gap), then of the gap beside the wide grid, then of
// the wide grid, down to the width it has at the window's least width. What is left stays with the
// wide grid, whose columns share it up to each one's longest value. Columns the user has sized keep
// their width, and a grid on the right asks for room to show them whole. Where no text is cut, the
// grids stand where the anchors put them.
class TRoomSharing {
  public:
    struct TNarrow {
        TStringGrid* grid;
        TControl* caption;  // moves along with the grid; may be null
    };
    TRoomSharing(TStringGrid& wide, int designedWidth, std::vector<TNarrow> narrow);

    // Shares the room out again: after the values or the window's width changed. Made while
    // the window has its designed width.
    void Share();

  private:
    // Where the control's left edge and width stand at the designed width.
    struct TDesigned {
        int left, width;
    };
    TStringGrid& wide_;
    int designedWidth_;
    std::vector<TNarrow> narrow_;
    TDesigned wideAt_;
    std::vector<TDesigned> narrowAt_;
    std::vector<int> captionAt_;  // from the grid's left edge
    bool sharing_ = false;
};
