// The rules every handler runs under, kept together: one command at a time, and a close asked
// for while a handler runs (a long solve, a dialog, a menu) waiting for it. The busy form
// (TForm::SetBusy), the progress window (TProgressWatch), the dialogs (Dialogs.hpp) and the
// buttons (a press during a handler) act on them.
#pragma once

#include <exception>
#include <functional>

// Every call from the event loop into a handler goes through here, so no exception crosses Qt:
// an error escaping the handler is shown in the error box after the FPU environment is restored.
// Returns false when the handler ended with an error.
bool RunHandler(const std::function<void()>& handler);

// What an error escaping a handler brings, for a handler that caught it to act once the user has
// read it: the FPU environment restored, the error box shown.
void ShowException(const std::exception& error);

// A command (a click) runs only while no handler runs: one that arrives while another handler
// spins the event loop (a progress window, a dialog) is refused. Returns false when refused or
// when the command ended with an error.
bool RunCommand(const std::function<void()>& handler);
bool HandlerRunning();

// A window asked to close while a handler runs: the handler is asked to end as soon as it can
// (CloseRequested turns true: a progress window stops its iteration, no further dialog shows),
// the menu and every dialog up are dismissed (a question as No, a file dialog cancelled with its
// overwrite question), and close runs once the outermost handler has returned.
void CloseAfterHandlers(std::function<void()> close);
bool CloseRequested();
