/*
 * Works out where a window's frame goes and keeps it there. PlaceClear scores candidate corners,
 * each pulled into the area by FitInside; PlaceClearSized tries smaller frames when that still
 * covers a rectangle kept clear first. FramePlacer applies a caller's placement to a live window
 * from an event filter: on construction with borrowed margins, again once the window's own frame
 * is known, and after a followed window is resized. Its placedAt_ tells the user's changes from
 * its own.
 */
#include "ui/WindowPlacement.hpp"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace {

// With an area of 0 to 1000, a span of 300 starting at 900 is pulled back to 700. One of 1200
// would be pulled to -200, and the max brings it to 0, so its far end is what sticks out.
int FitSpan(int start, int length, int areaStart, int areaLength) {
    const int pulledBack = std::min(start, areaStart + areaLength - length);
    return std::max(pulledBack, areaStart);
}

QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

}  // namespace

QRect AvailableArea(const QRect& frame) {
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

QPoint FitInside(const QRect& frame, const QRect& area) {
    return {FitSpan(frame.left(), frame.width(), area.left(), area.width()),
            FitSpan(frame.top(), frame.height(), area.top(), area.height())};
}

namespace {

qint64 Covered(const QRect& frame, const QRect& other) {
    const QRect covered = frame.intersected(other);
    // Widened before multiplying, so the product is not computed in int.
    return covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
}

}  // namespace

QPoint PlaceClear(const QRect& frame, const QRect& other, const std::vector<QRect>& keepClear,
                  const QRect& area, const std::vector<QRect>& keepClearFirst) {
    const int width = frame.width();
    const int height = frame.height();
    // In order of preference, since the first of equal candidates wins below. QRect's right() and
    // bottom() are the last pixels inside, hence the + 1.
    std::vector<QPoint> corners = {
        {other.right() + 1, other.top()},
        {other.left(), other.bottom() + 1},
        {other.left() - width, other.top()},
        {other.left(), other.top() - height},
    };
    // Against every edge of the area, the other window and its controls, on either side.
    std::vector<int> lefts = {area.left(), area.right() + 1 - width, other.left(),
                              other.right() + 1, other.left() - width};
    std::vector<int> tops = {area.top(), area.bottom() + 1 - height, other.top(),
                             other.bottom() + 1, other.top() - height};
    for (const auto* rectangles : {&keepClear, &keepClearFirst})
        for (const QRect& clear : *rectangles) {
            lefts.insert(lefts.end(), {clear.right() + 1, clear.left() - width});
            tops.insert(tops.end(), {clear.bottom() + 1, clear.top() - height});
        }
    for (const int left : lefts)
        for (const int top : tops) corners.emplace_back(left, top);

    // What a place covers, compared in turn: each control kept clear first, the other controls,
    // the other window.
    QPoint best;
    std::vector<qint64> least;
    for (const QPoint& corner : corners) {
        // Scored after being pulled into the area, as the pull can push a corner back over what it
        // was meant to clear.
        const QRect placed(FitInside(QRect(corner, frame.size()), area), frame.size());
        // Vectors compare element by element, so an earlier entry outweighs all later ones: {0,
        // 500, 90} beats {1, 0, 0}. Each candidate gives the same number of entries.
        std::vector<qint64> covered;
        for (const QRect& clear : keepClearFirst) covered.push_back(Covered(placed, clear));
        qint64 controls = 0;
        for (const QRect& clear : keepClear) controls += Covered(placed, clear);
        covered.insert(covered.end(), {controls, Covered(placed, other)});
        if (least.empty() || covered < least) {
            best = placed.topLeft();
            least = std::move(covered);
        }
    }
    return best;
}

namespace {

bool CoversAny(const QRect& frame, const std::vector<QRect>& rectangles) {
    return std::any_of(rectangles.begin(), rectangles.end(),
                       [&frame](const QRect& clear) { return frame.intersects(clear); });
}

}  // namespace

QRect PlaceClearSized(const QRect& frame, const QSize& least, const QRect& other,
                      const std::vector<QRect>& keepClear, const QRect& area,
                      const std::vector<QRect>& keepClearFirst) {
    const QRect placed(PlaceClear(frame, other, keepClear, area, keepClearFirst), frame.size());
    // Only the rectangles kept clear first justify shrinking; covering the others or the other
    // window does not.
    if (!CoversAny(placed, keepClearFirst)) return placed;
    // The rooms are bounded by the area's edges and those of the rectangles to keep clear.
    std::vector<int> lefts = {area.left()}, rights = {area.right()};
    std::vector<int> tops = {area.top()}, bottoms = {area.bottom()};
    for (const QRect& clear : keepClearFirst) {
        lefts.push_back(clear.right() + 1);
        rights.push_back(clear.left() - 1);
        tops.push_back(clear.bottom() + 1);
        bottoms.push_back(clear.top() - 1);
    }
    QRect best;
    qint64 bestShown = 0;
    for (const int left : lefts)
        for (const int right : rights)
            for (const int top : tops)
                for (const int bottom : bottoms) {
                    // Edges are paired blindly, so right may lie before left; the width is then
                    // zero or less and fails against a positive least size.
                    const QRect room(QPoint(left, top), QPoint(right, bottom));
                    if (room.width() < least.width() || room.height() < least.height() ||
                        !area.contains(room) || CoversAny(room, keepClearFirst))
                        continue;
                    // Rooms are ranked by how much of the frame they can show, not by their own
                    // size: a frame of 800 by 600 in a room of 500 by 900 becomes 500 by 600 and
                    // counts 300000.
                    const QSize size = frame.size().boundedTo(room.size());
                    const qint64 shown = qint64(size.width()) * size.height();
                    if (shown <= bestShown) continue;
                    bestShown = shown;
                    // The room serves as the area, and already avoids the rectangles kept clear
                    // first, so they need not be passed on.
                    best = QRect(PlaceClear(QRect(frame.topLeft(), size), other, keepClear, room),
                                 size);
                }
    // best stays a default, invalid rectangle when no room was accepted.
    return best.isValid() ? best : placed;
}

QMargins KnownFrameMargins() {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::Popup) continue;
        const QMargins margins = FrameMargins(*window);
        // Null margins mean a window without a frame, or one whose frame is not reported yet, so
        // the search goes on.
        if (!margins.isNull()) return margins;
    }
    return {};
}

// The window becomes the parent and so owns the placer, which holds a reference to it.
FramePlacer::FramePlacer(QWidget& window, TPlacement placement)
    : QObject(&window), window_(window), placement_(std::move(placement)), asked_(window.size()) {
    Place(KnownFrameMargins());
    window.installEventFilter(this);
}

void FramePlacer::Follow(QWidget& other) {
    other.installEventFilter(this);
}

bool FramePlacer::eventFilter(QObject* object, QEvent* event) {
    if (object != &window_) {
        // After the resize has been handled: the other window's controls have followed it.
        if (event->type() == QEvent::Resize && !again_) {
            // Further resizes before the timer fires are merged into one placement.
            again_ = true;
            QTimer::singleShot(0, this, &FramePlacer::PlaceAgain);
        }
        return false;
    }
    switch (event->type()) {
        case QEvent::Show:
            // Does something only if a followed window was resized while this one was hidden,
            // which left again_ set.
            PlaceAgain();
            break;
        case QEvent::Move:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            // The frame geometry equals the client's until the frame is known, so these events are
            // tried until the two differ, and then no more.
            if (!settled_ && window_.frameGeometry() != window_.geometry()) {
                settled_ = true;
                TakeSize();
                Place(FrameMargins(window_));
            }
            break;
        default:
            break;
    }
    return false;
}

void FramePlacer::PlaceAgain() {
    // A hidden window keeps again_ set, so that its next Show places it.
    if (!again_ || !window_.isVisible()) return;
    again_ = false;
    // Only the corner is compared: a changed size does not count as moved, and TakeSize picks it
    // up next.
    if (window_.geometry().topLeft() != placedAt_.topLeft()) return;
    TakeSize();
    Place(settled_ ? FrameMargins(window_) : KnownFrameMargins());
}

// A size other than the one given: the user's, or the least the window's contents now take.
void FramePlacer::TakeSize() {
    // Compared with the size last given, not with asked_: if 800 by 600 was cut to 800 by 500 for
    // want of room, asked_ keeps 600 and the height comes back when there is room.
    if (window_.size() != placedAt_.size()) asked_ = window_.size();
}

void FramePlacer::Place(const QMargins& margins) {
    // No larger than the screen's room, as far as the window can be made smaller: a low screen
    // (1080 lines at twice the scale) leaves no edge of it beyond its bottom.
    const QRect area = AvailableArea(window_.geometry().marginsAdded(margins));
    const QSize least = window_.minimumSizeHint().expandedTo(window_.minimumSize());
    // The least size wins over the screen: 540 high less margins of 35 leaves 505, but a least
    // height of 520 makes it 520.
    const QSize room = area.size().shrunkBy(margins).expandedTo(least);
    const QSize size = asked_.boundedTo(room).isEmpty() ? window_.size() : asked_.boundedTo(room);
    const QRect frame = QRect(window_.geometry().topLeft(), size).marginsAdded(margins);
    // Placements deal in frames, setGeometry in client areas, so the margins are added before the
    // call and taken off after it.
    const QRect client = placement_(frame, least.grownBy(margins)).marginsRemoved(margins);
    // A window never moved would be placed by Qt on showing (a dialog centres itself by its
    // client area), so the first placement always counts as a move.
    if (client != window_.geometry() || !window_.testAttribute(Qt::WA_Moved))
        window_.setGeometry(client);
    // Recorded even when nothing moved, as PlaceAgain and TakeSize compare against it.
    placedAt_ = client;
}
