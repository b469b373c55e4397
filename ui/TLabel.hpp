// A text label that sizes itself to its caption and font, whatever size it was given.
#pragma once

#include <string>

#include "ui/TControl.hpp"

class TLabel : public TControl {
  public:
    explicit TLabel(QWidget* parent);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
};
