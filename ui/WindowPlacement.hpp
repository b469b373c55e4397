// Where a top-level window's frame stands on the screen.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <functional>
#include <vector>

class QWidget;

// The top-left corner that puts the frame inside the area, moved no further than needed; a frame
// larger than the area keeps its top-left corner in it, where the caption and the close box are.
QPoint FitInside(const QRect& frame, const QRect& area);

// The top-left corner that puts the frame inside the area covering none of the rectangles to keep
// clear (another window's controls) where the area has room for it, else as little of them as it
// can; then as little of the other window's frame as it can; beside that frame (right, below,
// left, above) when the choice is still open. The rectangles kept clear first (the controls the
// window is about, most important first) each weigh more than all those after them together.
QPoint PlaceClear(const QRect& frame, const QRect& other, const std::vector<QRect>& keepClear,
                  const QRect& area, const std::vector<QRect>& keepClearFirst = {});

// The frame placed as PlaceClear places it; where every place of it covers one of the rectangles
// kept clear first, made smaller (down to least) to the largest room of the area that leaves them
// all clear, and placed there as PlaceClear places it. Where no room holds the least frame, the
// frame as PlaceClear placed it.
QRect PlaceClearSized(const QRect& frame, const QSize& least, const QRect& other,
                      const std::vector<QRect>& keepClear, const QRect& area,
                      const std::vector<QRect>& keepClearFirst);

// The available area of the screen that holds the middle of the frame, or of the primary screen.
QRect AvailableArea(const QRect& frame);

// The frame the window manager puts around the program's windows: that of a window already
// shown, or none while no frame is known.
QMargins KnownFrameMargins();

// Keeps a top-level window's frame where a placement puts it, as large as the placement lets it
// be. The frame is known only after the window has shown, so it is placed before from the frame
// of the program's windows already shown, and once more when its own frame is known, which moves
// it only if that frame differs.
class FramePlacer final : public QObject {
  public:
    // Where the frame goes and how large it is, given the frame at the size the window asks for
    // (its size when first placed, or as the user has sized it since) and the least frame it can
    // be made.
    using TPlacement = std::function<QRect(const QRect& frame, const QSize& least)>;

    FramePlacer(QWidget& window, TPlacement placement);

    // Places the window again after each resize of the other window (the one its placement is
    // about: maximised, say), at once while it shows, else when it shows next. A window that no
    // longer stands where it was put has been moved by the user, and stays where they put it; a
    // window no longer as large as it was made has been sized, and asks for that size since.
    void Follow(QWidget& other);

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    void Place(const QMargins& margins);
    void PlaceAgain();
    void TakeSize();

    QWidget& window_;
    TPlacement placement_;
    QSize asked_;     // the client area's size the window asks for
    QRect placedAt_;  // where the window's client area was put last, and its size
    bool settled_ = false;
    bool again_ = false;  // the other window has been resized since
};
