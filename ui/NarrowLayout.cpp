#include "ui/NarrowLayout.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>
#include <numeric>

#include "ui/ResizeWatch.hpp"
#include "ui/TControl.hpp"

namespace {

constexpr int Gap = 8;
constexpr int SmallestGap = 4;
constexpr int SmallestPixels = 14;

// A field as wide as its text with the frame, the margins, the two pixels the field keeps clear
// on each side and the cursor after the text: any narrower and it scrolls, showing only a part.
int TextWidthAsked(const QLineEdit& field) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.contentsRect();
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
    const int contents =
        field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field).width();
    const QMargins text = field.textMargins();
    return field.fontMetrics().horizontalAdvance(field.text()) + text.left() + text.right() +
           2 * 2 + 1 + field.width() - contents;
}

// The least a control of a packed row may be: a field its text, a button its caption.
int Least(const QWidget& widget) {
    const int least = widget.minimumSizeHint().width();
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget))
        return std::max(least, TextWidthAsked(*field));
    return qobject_cast<const QPushButton*>(&widget) != nullptr ? least : 0;
}

int Asked(const QWidget& widget, int designed) {
    return std::max(std::min(designed, widget.sizeHint().width()), Least(widget));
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
    // A field packed narrower than designed widens as its text grows.
    for (const std::vector<TDesigned>& row : packed_)
        for (const TDesigned& control : row)
            if (auto* field = qobject_cast<QLineEdit*>(control.control->Handle()))
                QObject::connect(field, &QLineEdit::textChanged, field, [this] { Fit(); });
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
        const Widths widths = narrow ? Pack(row, end) : Widths{};
        int left = row.front().left;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const TDesigned& control = row[c];
            QWidget& widget = *control.control->Handle();
            const bool last = c + 1 == row.size();
            if (auto* label = qobject_cast<QLabel*>(&widget)) {
                PlaceLabel(*label, narrow ? left : control.left, narrow && last ? end : -1);
                left += label->width() + widths.gap;
                continue;
            }
            if (!narrow) {
                PlaceInRow(widget, control.left, control.width);
                continue;
            }
            int width = widths.of[c];
            if (last) width = std::min(width, end - left);
            PlaceInRow(widget, left, width);
            left += width + widths.gap;
        }
    }
    FitLine(narrow);
}

// Each control as wide as its text asks, a gap apart. Where that overruns the row's end, the gaps
// narrow first, then the buttons down to their captions, then the fields before the last down to
// their texts, so that the last field too keeps its text whole.
TNarrowLayout::Widths TNarrowLayout::Pack(const std::vector<TDesigned>& row, int end) {
    Widths widths{Gap, {}};
    for (const TDesigned& control : row) {
        const QWidget& widget = *control.control->Handle();
        widths.of.push_back(qobject_cast<const QLabel*>(&widget) != nullptr
                                ? widget.sizeHint().width()
                                : Asked(widget, control.width));
    }
    // A caption ending the row wraps into what is left.
    if (qobject_cast<const QLabel*>(row.back().control->Handle()) != nullptr) return widths;
    const int gaps = int(row.size()) - 1;
    // The last control takes what is left, down to its text.
    int over = row.front().left + std::accumulate(widths.of.begin(), widths.of.end() - 1, 0) +
               Least(*row.back().control->Handle()) + gaps * Gap - end;
    if (over <= 0 || gaps == 0) return widths;
    widths.gap = std::max(SmallestGap, Gap - (over + gaps - 1) / gaps);
    over -= gaps * (Gap - widths.gap);
    const auto giveWay = [&](bool buttons) {
        for (std::size_t c = 0; c + 1 < row.size() && over > 0; ++c) {
            const QWidget& widget = *row[c].control->Handle();
            if (qobject_cast<const QLabel*>(&widget) != nullptr ||
                (qobject_cast<const QPushButton*>(&widget) != nullptr) != buttons)
                continue;
            const int given = std::max(0, std::min(over, widths.of[c] - Least(widget)));
            widths.of[c] -= given;
            over -= given;
        }
    };
    giveWay(true);
    giveWay(false);
    return widths;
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
