// A glyph button of the close kind: "&Close" with the stock close glyph; it closes its window.
#pragma once

#include "ui/TButton.hpp"

class TBitBtn : public TButton {
  public:
    explicit TBitBtn(QWidget* parent);

    // Runs OnClick, if any, then closes the window.
    void Click() override;
};
