#include "ui/NarrowLayout.hpp"

#include <QLabel>
#include <QWidget>
#include <algorithm>

#include "ui/ResizeWatch.hpp"
#include "ui/TControl.hpp"

namespace {

constexpr int Gap = 8;
constexpr int SmallestPixels = 14;

int Asked(const QWidget& widget, int designed) {
    return std::min(designed, widget.sizeHint().width());
}

// A label is as large as its caption; one that has to end before `end` (or -1) wraps its words
// there.
void PlaceLabel(QLabel& label, int left, int end) {
    label.setWordWrap(false);
    label.adjustSize();
    if (end < 0 || left + label.width() <= end) {
        label.move(left, label.y());
        return;
    }
    label.setWordWrap(true);
    label.setGeometry(left, label.y(), end - left, label.heightForWidth(end - left));
}

}  // namespace

TNarrowLayout::TNarrowLayout(TControl& laidOutLast, int designedWidth, std::vector<TRow> rows,
                             TControl& line, TControl& lineEnd)
    : designedWidth_(designedWidth),
      line_{&line, line.Handle()->x(), line.Handle()->width()},
      lineEnd_(lineEnd),
      lineTop_(line.Handle()->y()),
      lineHeight_(line.Handle()->height()),
      lineEndBottom_(lineEnd.Handle()->geometry().bottom() + 1),
      linePixels_(line.Handle()->font().pixelSize()) {
    const auto designed = [](TControl* control) {
        return TDesigned{control, control->Handle()->x(), control->Handle()->width()};
    };
    for (const TRow& row : rows) {
        packed_.emplace_back();
        for (TControl* control : row.packed) packed_.back().push_back(designed(control));
        rightOf_.push_back(row.right != nullptr ? std::optional(designed(row.right))
                                                : std::nullopt);
    }
    new ResizeWatch(*laidOutLast.Handle(), [this] { Fit(); });
}

void TNarrowLayout::Fit() {
    const int windowWidth = line_.control->Handle()->window()->width();
    const bool narrow = windowWidth < designedWidth_;
    const int grown = windowWidth - designedWidth_;
    for (std::size_t r = 0; r < packed_.size(); ++r) {
        const std::vector<TDesigned>& row = packed_[r];
        // Where the row's last control has to end.
        const int end =
            rightOf_[r] ? RightEdge(*rightOf_[r], narrow, grown) - Gap : windowWidth - Gap;
        int left = row.front().left;
        for (const TDesigned& control : row) {
            QWidget& widget = *control.control->Handle();
            const bool last = &control == &row.back();
            if (auto* label = qobject_cast<QLabel*>(&widget)) {
                PlaceLabel(*label, narrow ? left : control.left, narrow && last ? end : -1);
                left += label->width() + Gap;
                continue;
            }
            if (!narrow) {
                PlaceInRow(widget, control.left, control.width);
                continue;
            }
            int width = Asked(widget, control.width);
            if (last) width = std::min(width, end - left);
            PlaceInRow(widget, left, width);
            left += width + Gap;
        }
    }
    FitLine(narrow);
}

// Places a row's control kept to the right edge, narrow no wider than its text asks; where its
// left edge stands.
int TNarrowLayout::RightEdge(const TDesigned& control, bool narrow, int grown) const {
    QWidget& widget = *control.control->Handle();
    const int right = control.left + control.width + grown;
    const int width = narrow ? Asked(widget, control.width) : control.width;
    PlaceInRow(widget, right - width, width);
    return right - width;
}

// Narrow, or where the caption to its right has come closer than its designed end, the
// instruction takes two lines between the top row and the grids, beside that caption, in a
// smaller face where two lines of its own need more room than that.
void TNarrowLayout::FitLine(bool narrow) {
    auto* label = static_cast<QLabel*>(line_.control->Handle());
    const int end = lineEnd_.Handle()->x() - Gap;
    const bool wrapped = narrow || end < line_.left + line_.width;
    label->setWordWrap(wrapped);
    QFont font = label->font();
    font.setPixelSize(linePixels_);
    label->setFont(font);
    if (!wrapped) {
        label->setGeometry(line_.left, lineTop_, line_.width, lineHeight_);
        return;
    }
    int top = 0;
    for (const TDesigned& control : packed_.front())
        top = std::max(top, control.control->Handle()->geometry().bottom() + 1);
    const QRect room(line_.left, top, std::min(line_.width, end - line_.left),
                     std::max(lineHeight_, lineEndBottom_ - top));
    while (font.pixelSize() > SmallestPixels &&
           label->heightForWidth(room.width()) > room.height()) {
        font.setPixelSize(font.pixelSize() - 1);
        label->setFont(font);
    }
    label->setGeometry(room);
}
