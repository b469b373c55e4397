// For layouts that follow the anchors: something run after each resize of the control laid out
// last, and a control moved along its row.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <utility>

// Lives as long as the widget it watches.
class ResizeWatch final : public QObject {
  public:
    ResizeWatch(QWidget& widget, std::function<void()> resized)
        : QObject(&widget), resized_(std::move(resized)) {
        widget.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) resized_();
        return false;
    }

  private:
    std::function<void()> resized_;
};

// Its top and height kept.
inline void PlaceInRow(QWidget& widget, int left, int width) {
    widget.setGeometry(left, widget.y(), width, widget.height());
}
