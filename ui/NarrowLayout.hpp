// A window narrower than its designed width: the rows of controls that would crowd, packed.
#pragma once

#include <optional>
#include <vector>

class TControl;

// Below the designed width, each row runs from its first control's designed left edge, each
// control a gap after the one before and no wider than its text asks (nor than designed); the
// row's last control ends inside the window. A row's control kept to the right edge keeps its
// right edge and narrows the same way. The line under the top row wraps onto two lines and ends
// before the caption to its right where that caption has come closer (it moves with the right
// edge and the room sharing). Run after the anchors and the room sharing, when the control laid
// out last is resized. At the designed width and above nothing else moves.
class TNarrowLayout {
  public:
    struct TRow {
        std::vector<TControl*> packed;
        TControl* right;  // kept to the right edge; may be null
    };
    TNarrowLayout(TControl& laidOutLast, int designedWidth, std::vector<TRow> rows, TControl& line,
                  TControl& lineEnd);

    void Fit();

  private:
    // Where a control's left edge and width stand at the designed width.
    struct TDesigned {
        TControl* control;
        int left, width;
    };
    struct Widths {
        int gap;
        std::vector<int> of;  // each control's
    };
    static Widths Pack(const std::vector<TDesigned>& row, int end);
    int RightEdge(const TDesigned& control, bool narrow, int grown) const;
    void FitLine(bool narrow);

    int designedWidth_;
    std::vector<std::vector<TDesigned>> packed_;
    std::vector<std::optional<TDesigned>> rightOf_;  // of each row
    TDesigned line_;
    TControl& lineEnd_;
    int lineTop_, lineHeight_, lineEndBottom_, linePixels_;
};
