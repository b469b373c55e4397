// A text label that sizes itself to its caption and font, whatever size it was given.
#pragma once

#include <string>

#include "ui/TControl.hpp"

class TLabel : public TControl {
  public:
    explicit TLabel(QWidget* parent);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // From now on screen readers read out every caption set, wherever the keyboard is: the
    // label is a notification, shown anew with each caption. For news such as a result.
    void AnnounceCaptions();
};
