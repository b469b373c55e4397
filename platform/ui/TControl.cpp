/*
 * Forwards geometry, font, focus and visibility calls to the wrapped Qt widget, which holds that
 * state itself.
 */
#include "TControl.hpp"

#include <QFont>
#include <QWidget>

void TControl::SetBounds(int left, int top, int width, int height) {
    widget_->setGeometry(left, top, width, height);
}

void TControl::SetFontHeight(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Pixels rather than points, so the size does not follow the screen's DPI.
    font.setPixelSize(pixels);
    widget_->setFont(font);
}

void TControl::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }

bool TControl::Focused() const { return widget_->hasFocus(); }

bool TControl::Visible() const { return widget_->isVisible(); }
