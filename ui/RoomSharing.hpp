// Width past a window's designed size, shared out to the grids of one row by what they show.
#pragma once

#include <vector>

class TControl;
class TStringGrid;

// The wide grid (anchored to both sides) takes every pixel the window grows by. Of those, the
// grids to its right (anchored right), from the rightmost, take as many as they lack to show
// their longest value whole, beside their scroll bar, each with its caption (or none); what is
// left stays with the wide grid, whose columns share it up to each one's longest value. Columns
// the user has sized keep their width. At the designed width nothing moves.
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
    std::vector<int> captionAt_;
    bool sharing_ = false;
};
