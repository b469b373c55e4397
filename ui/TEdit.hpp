// A single-line edit field.
#pragma once

#include <string>

#include "ui/KeyPress.hpp"
#include "ui/NotifyEvent.hpp"
#include "ui/TControl.hpp"

class TEdit : public TControl {
  public:
    explicit TEdit(QWidget* parent);

    std::string Text() const;
    void SetText(const std::string& text);

    // Each typed character once, before the field inserts it; Tab moves the focus and never
    // comes here. A handler that fails or sets the character to 0 discards the key.
    TKeyPressEvent OnKeyPress;
    // After any change of the text, by the user or the program.
    TNotifyEvent OnChange;
};
