#include "ui/TControl.hpp"

#include <QFont>
#include <QWidget>

void TControl::SetBounds(int left, int top, int width, int height) {
    widget_->setGeometry(left, top, width, height);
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
