// A top-level window holding controls.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "NotifyEvent.hpp"
#include "TControl.hpp"

class FramePlacer;

class TForm : public TControl {
  public:
    // Button-face background; reads the decimal separator from the user's settings, and reads it
    // again whenever the locale-change notice arrives.
    TForm();
    ~TForm() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // Tab moves the focus along these controls; the first that can take it has it at start.
    void SetTabOrder(std::initializer_list<TControl*> controls);

    void Show();
    void Close();

    // Runs once the form and all its controls are built (see CreateForm).
    TNotifyEvent OnCreate;

  private:
    template <class TFormClass>
    friend std::unique_ptr<TFormClass> CreateForm();
    void DoCreate();

    std::vector<TControl*> tabOrder_;
    FramePlacer* placer_ = nullptr;  // a child of the window, made when it first shows
};

// Builds the form with its controls, then runs its OnCreate.
template <class TFormClass>
std::unique_ptr<TFormClass> CreateForm() {
    auto form = std::make_unique<TFormClass>();
    form->DoCreate();
    return form;
}
