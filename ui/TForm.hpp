// A top-level window holding controls.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ui/NotifyEvent.hpp"
#include "ui/TControl.hpp"

class FramePlacer;

class TForm : public TControl {
  public:
    // Button-face background; reads the decimal separator from the user's settings, and reads it
    // again whenever the locale-change notice arrives.
    TForm();
    ~TForm() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // The user can make the window no smaller than this (its client area, in pixels).
    void SetMinimumSize(int width, int height);
    // Tab moves the focus along these controls; the first that can take it has it at start.
    void SetTabOrder(std::initializer_list<TControl*> controls);

    void Show();
    // Asked while a handler runs, closing waits until that has returned (see HandlerScope.hpp).
    void Close();
    // The controls of the tab order that stay enabled while the form is busy: those that close
    // it. Alt with the letter of one closes from every window of the program, idle or busy.
    void SetLiveWhileBusy(std::initializer_list<TControl*> controls);
    // Busy: every other control of the tab order is disabled, so that neither the user nor
    // assistive technology can start anything but closing. The focus rests on the form itself,
    // never handed to Close unasked, and keys that reach the form are dropped; Alt with Close's
    // letter closes from any window of the program (so it does under a dialog, which it never
    // reaches). Afterwards the controls are enabled again and the focus is back where it was.
    void SetBusy(bool busy);

    // The keys (as Qt names them: "Ctrl+O") run the command anywhere in the window, as a click
    // would: refused while another handler runs.
    void SetShortcut(const std::string& keys, TNotifyEvent command);

    // Runs once the form and all its controls are built (see CreateForm).
    TNotifyEvent OnCreate;
    // Runs as the window closes, by whatever road, once no handler runs any longer.
    TNotifyEvent OnClose;
    // A file dropped on the window, by its path as the file system's bytes, run as a command
    // once the drop has ended. While a handler runs a drop is refused, and its source told so.
    std::function<void(const std::string& path)> OnDropFile;

  private:
    template <class TFormClass>
    friend std::unique_ptr<TFormClass> CreateForm();
    void DoCreate();

    std::vector<TControl*> tabOrder_;
    std::vector<TControl*> liveWhileBusy_;
    FramePlacer* placer_ = nullptr;  // a child of the window, made when it first shows
};

// Builds the form with its controls, then runs its OnCreate.
template <class TFormClass>
std::unique_ptr<TFormClass> CreateForm() {
    auto form = std::make_unique<TFormClass>();
    form->DoCreate();
    return form;
}
