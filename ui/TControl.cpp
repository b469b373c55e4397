#include "ui/TControl.hpp"

#include <QEvent>
#include <QFont>
#include <QWidget>

namespace {

// Lays the control out again whenever its parent changes size.
class AnchorKeeper final : public QObject {
  public:
    AnchorKeeper(QWidget& control, unsigned anchors)
        : QObject(&control),
          control_(control),
          anchors_(anchors),
          bounds_(control.geometry()),
          parentSize_(control.parentWidget()->size()) {
        control.parentWidget()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) Follow();
        return false;
    }

  private:
    void Follow() {
        const QSize grown = control_.parentWidget()->size() - parentSize_;
        QRect bounds(control_.pos(), control_.size());
        Follow(akLeft, akRight, bounds_.left(), bounds_.width(), grown.width(), bounds,
               &QRect::setLeft, &QRect::setWidth, bounds.width());
        Follow(akTop, akBottom, bounds_.top(), bounds_.height(), grown.height(), bounds,
               &QRect::setTop, &QRect::setHeight, bounds.height());
        control_.setGeometry(bounds);
    }

    // One direction: near edge, far edge. A control whose size changes by itself (a label sized
    // to its text) keeps its own size when it only moves.
    void Follow(unsigned nearEdge, unsigned farEdge, int start, int length, int grown,
                QRect& bounds, void (QRect::*setStart)(int), void (QRect::*setLength)(int),
                int ownLength) const {
        const bool keepsNear = (anchors_ & nearEdge) != 0;
        const bool keepsFar = (anchors_ & farEdge) != 0;
        (bounds.*setStart)(start + (keepsFar && !keepsNear ? grown : 0));
        (bounds.*setLength)(keepsNear && keepsFar ? length + grown : ownLength);
    }

    QWidget& control_;
    unsigned anchors_;
    QRect bounds_;
    QSize parentSize_;
};

}  // namespace

void TControl::SetBounds(int left, int top, int width, int height) {
    widget_->setGeometry(left, top, width, height);
}

void TControl::SetAnchors(unsigned anchors) {
    new AnchorKeeper(*widget_, anchors);
}

void TControl::SetFontHeight(int pixels) {
    // Narrow enough for the captions to fit the sizes the window was laid out for.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    widget_->setFont(font);
}

void TControl::SetAccessibleName(const std::string& name) {
    widget_->setAccessibleName(QString::fromStdString(name));
}

void TControl::SetFocus() {
    widget_->setFocus(Qt::OtherFocusReason);
}

bool TControl::Focused() const {
    return widget_->hasFocus();
}

bool TControl::Visible() const {
    return widget_->isVisible();
}
