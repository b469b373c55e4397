// The rules every handler runs under, kept together: one command at a time, and every error that
// escapes a handler shown. A close asked for while a handler runs waits for it
// (HandlerScope.hpp). The busy form (TForm::SetBusy), the progress window (TProgressWatch), the
// dialogs (Dialogs.hpp) and the buttons (a press during a handler) act on them.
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
