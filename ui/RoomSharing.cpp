#include "ui/RoomSharing.hpp"

#include <QEvent>
#include <QScopedValueRollback>
#include <QWidget>
#include <algorithm>

#include "ui/TControl.hpp"
#include "ui/TStringGrid.hpp"

namespace {

// The wide grid is laid out last when its window is resized (its anchors were set first), so a
// sharing after its own resize finds every grid where the anchors put it.
class ResizeWatch final : public QObject {
  public:
    ResizeWatch(QWidget& widget, TRoomSharing& room) : QObject(&widget), room_(room) {
        widget.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) room_.Share();
        return false;
    }

  private:
    TRoomSharing& room_;
};

void Place(QWidget& widget, int left, int width) {
    widget.setGeometry(left, widget.y(), width, widget.height());
}

}  // namespace

TRoomSharing::TRoomSharing(TStringGrid& wide, int designedWidth, std::vector<TNarrow> narrow)
    : wide_(wide),
      designedWidth_(designedWidth),
      narrow_(std::move(narrow)),
      wideAt_{wide.Handle()->x(), wide.Handle()->width()} {
    for (const TNarrow& narrow : narrow_) {
        narrowAt_.push_back({narrow.grid->Handle()->x(), narrow.grid->Handle()->width()});
        captionAt_.push_back(narrow.caption ? narrow.caption->Handle()->x() : 0);
    }
    new ResizeWatch(*wide.Handle(), *this);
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
        const int given = std::min(narrow.ColumnNeed(0), left);
        left -= given;
        givenAway += given;
        Place(*narrow.Handle(), narrowAt_[i].left + grown - givenAway, narrowAt_[i].width + given);
        if (narrow_[i].caption != nullptr)
            Place(*narrow_[i].caption->Handle(), captionAt_[i] + grown - givenAway,
                  narrow_[i].caption->Handle()->width());
        narrow.GrowColumns(given);
    }
    Place(*wide_.Handle(), wideAt_.left, wideAt_.width + grown - givenAway);
    wide_.GrowColumns(left);
}
