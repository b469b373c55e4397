#include "ui/RoomSharing.hpp"

#include <QScopedValueRollback>
#include <QWidget>
#include <algorithm>
#include <numeric>

#include "ui/ResizeWatch.hpp"
#include "ui/TControl.hpp"
#include "ui/TStringGrid.hpp"

namespace {

// The least a gap between two grids (or a grid and the window's edge) gives way to.
constexpr int LeastGap = 8;

// Takes the pixels from the widest gaps right of the first, so that those narrow towards one
// width and the right-hand grids keep to the right edge, and then from the first gap.
void NarrowGaps(int pixels, std::vector<int>& gaps) {
    for (; pixels > 0; --pixels) {
        const auto widest = std::max_element(gaps.begin() + 1, gaps.end());
        --*(*widest > LeastGap ? widest : gaps.begin());
    }
}

}  // namespace

TRoomSharing::TRoomSharing(TStringGrid& wide, int designedWidth, std::vector<TNarrow> narrow)
    : wide_(wide),
      designedWidth_(designedWidth),
      narrow_(std::move(narrow)),
      wideAt_{wide.Handle()->x(), wide.Handle()->width()} {
    for (const TNarrow& narrow : narrow_) {
        const QWidget& grid = *narrow.grid->Handle();
        narrowAt_.push_back({grid.x(), grid.width()});
        captionAt_.push_back(narrow.caption ? narrow.caption->Handle()->x() - grid.x() : 0);
    }
    new ResizeWatch(*wide.Handle(), [this] { Share(); });
}

// From the window's width: the designed gaps, the grids on the right as wide as their values
// ask and the room allows, from the right edge leftwards, and the wide grid up to the first.
void TRoomSharing::Share() {
    if (sharing_) return;
    const QScopedValueRollback sharing(sharing_, true);
    const QWidget& window = *wide_.Handle()->window();
    const int width = window.width();
    const int grown = width - designedWidth_;

    std::vector<int> gaps;  // before each grid on the right, and after the last
    int end = wideAt_.left + wideAt_.width;
    for (const TDesigned& designed : narrowAt_) {
        gaps.push_back(designed.left - end);
        end = designed.left + designed.width;
    }
    gaps.push_back(designedWidth_ - end);
    const int gapsSpare = std::accumulate(gaps.begin(), gaps.end(), 0, [](int sum, int gap) {
        return sum + std::max(0, gap - LeastGap);
    });
    const int leastWide = wideAt_.width - std::max(0, designedWidth_ - window.minimumWidth());
    const int wideSpare = std::max(0, wideAt_.width + std::min(0, grown) - leastWide);

    int room = std::max(0, grown) + gapsSpare + wideSpare;
    std::vector<int> given(narrow_.size());
    for (std::size_t i = narrow_.size(); i-- > 0;) {
        given[i] = std::min(narrow_[i].grid->WidthLacking(narrowAt_[i].width), room);
        room -= given[i];
    }
    const int taken = std::accumulate(given.begin(), given.end(), 0);
    NarrowGaps(std::clamp(taken - std::max(0, grown), 0, gapsSpare), gaps);

    int right = width - gaps.back();
    for (std::size_t i = narrow_.size(); i-- > 0;) {
        const int gridWidth = narrowAt_[i].width + given[i];
        const int left = right - gridWidth;
        PlaceInRow(*narrow_[i].grid->Handle(), left, gridWidth);
        if (TControl* caption = narrow_[i].caption)
            PlaceInRow(*caption->Handle(), left + captionAt_[i], caption->Handle()->width());
        narrow_[i].grid->GrowColumns(given[i]);
        right = left - gaps[i];
    }
    const int wideWidth = right - wideAt_.left;
    PlaceInRow(*wide_.Handle(), wideAt_.left, wideWidth);
    wide_.GrowColumns(std::max(0, wideWidth - wideAt_.width));
}
