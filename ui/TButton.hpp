// A push button; never a default or cancel button.
#pragma once

#include <string>

#include "ui/NotifyEvent.hpp"
#include "ui/TControl.hpp"

class TButton : public TControl {
  public:
    explicit TButton(QWidget* parent);

    std::string Caption() const;
    // An ampersand marks the accelerator letter: Alt+letter, or the letter alone while the
    // focus is on a control that does not take typed characters.
    void SetCaption(const std::string& caption);

    // A click, Enter or Space on the focused button, or its accelerator. OnClick is a command:
    // it does not run while another handler runs, nor for a press that came meanwhile.
    virtual void Click();
    TNotifyEvent OnClick;

  private:
    bool pressedDuringHandler_ = false;
};
