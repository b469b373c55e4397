// The state every handler runs under: how many handlers run, and a close waiting for them.
// Application.hpp builds the rules on it (one command at a time, errors shown); the dialogs
// count as running handlers through it alone, so that nothing below Application calls back up.
#pragma once

#include <functional>

// A handler running while it lives. When the outermost one ends, a close asked for meanwhile
// (CloseAfterHandlers) runs.
class HandlerScope {
  public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

bool HandlerRunning();

// A window asked to close while a handler runs: the handler is asked to end as soon as it can
// (CloseRequested turns true: a progress window stops its iteration, no further dialog shows),
// the menu and every dialog up are dismissed (a question as No, a file dialog cancelled with its
// overwrite question), and close runs once the outermost handler has returned.
void CloseAfterHandlers(std::function<void()> close);
bool CloseRequested();
