#include "ui/RoomSharing.hpp"

#include <QScopedValueRollback>
#include <QWidget>
#include <algorithm>

#include "ui/ResizeWatch.hpp"
#include "ui/TControl.hpp"
#include "ui/TStringGrid.hpp"

TRoomSharing::TRoomSharing(TStringGrid& wide, int designedWidth, std::vector<TNarrow> narrow)
    : wide_(wide),
      designedWidth_(designedWidth),
      narrow_(std::move(narrow)),
      wideAt_{wide.Handle()->x(), wide.Handle()->width()} {
    for (const TNarrow& narrow : narrow_) {
        narrowAt_.push_back({narrow.grid->Handle()->x(), narrow.grid->Handle()->width()});
        captionAt_.push_back(narrow.caption ? narrow.caption->Handle()->x() : 0);
    }
    new ResizeWatch(*wide.Handle(), [this] { Share(); });
}

// From where the anchors put everything: the wide grid as wide as the window has grown, the
// others moved along with the right edge.
void TRoomSharing::Share() {
    if (sharing_) return;
    const QScopedValueRollback sharing(sharing_, true);
    const int grown = wide_.Handle()->window()->width() - designedWidth_;
    int left = std::max(0, grown);
    int givenAway = 0;
    for (std::size_t i = narrow_.size(); i-- > 0;) {
        TStringGrid& narrow = *narrow_[i].grid;
        const int given = std::min(narrow.WidthLacking(narrowAt_[i].width), left);
        left -= given;
        givenAway += given;
        PlaceInRow(*narrow.Handle(), narrowAt_[i].left + grown - givenAway,
                   narrowAt_[i].width + given);
        if (narrow_[i].caption != nullptr)
            PlaceInRow(*narrow_[i].caption->Handle(), captionAt_[i] + grown - givenAway,
                       narrow_[i].caption->Handle()->width());
        narrow.GrowColumns(given);
    }
    PlaceInRow(*wide_.Handle(), wideAt_.left, wideAt_.width + grown - givenAway);
    wide_.GrowColumns(left);
}
