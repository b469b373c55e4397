// Where a top-level window's frame stands on the screen.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <functional>

class QWidget;

// The top-left corner that puts the frame inside the area, moved no further than needed; a frame
// larger than the area keeps its top-left corner in it, where the caption and the close box are.
QPoint FitInside(const QRect& frame, const QRect& area);

// The top-left corner that puts the frame beside another window's frame, inside the area: on the
// side (right, below, left, above, in this order of preference) where it covers least of it.
QPoint PlaceBeside(const QRect& frame, const QRect& other, const QRect& area);

// The available area of the screen that holds the middle of the frame, or of the primary screen.
QRect AvailableArea(const QRect& frame);

// The frame the window manager puts around the program's windows: that of a window already
// shown, or none while no frame is known.
QMargins KnownFrameMargins();

// Keeps a top-level window's frame where a placement puts it. The frame is known only after the
// window has shown, so it is placed before from the frame of the program's windows already
// shown, and once more when its own frame is known, which moves it only if that frame differs.
class FramePlacer final : public QObject {
  public:
    // The frame's top-left corner, given the frame as it stands.
    using TPlacement = std::function<QPoint(const QRect& frame)>;

    FramePlacer(QWidget& window, TPlacement placement);

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    void Place(const QMargins& margins);

    QWidget& window_;
    TPlacement placement_;
    bool settled_ = false;
};
