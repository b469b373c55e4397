/*
 * A push button captioned and drawn for closing, which runs the inherited click first and then
 * closes its window.
 */
#include "ui/TBitBtn.hpp"

#include <QPushButton>
#include <QStyle>

TBitBtn::TBitBtn(QWidget* parent) : TButton(parent) {
    SetCaption("&Close");
    auto* button = static_cast<QPushButton*>(Handle());
    button->setIcon(button->style()->standardIcon(QStyle::SP_DialogCloseButton, nullptr, button));
}

void TBitBtn::Click() {
    TButton::Click();
    Handle()->window()->close();
}
