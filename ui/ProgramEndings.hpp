// The endings of the program that close no window first: SIGTERM, SIGHUP and SIGINT (a logout,
// a shutdown, a closed terminal, Ctrl+C), the session manager saving the session, and the
// display connection lost. What the windows hold is kept at each of them as a close keeps it.
#pragma once

#include "ui/NotifyEvent.hpp"

// `keep` runs at each of those endings while this lives: from the event loop after a signal
// (never in the signal handler) and at the session manager's request; at the program's exit
// when the display connection is lost, where Qt ends the program at once.
class TEndingWatch {
  public:
    explicit TEndingWatch(TNotifyEvent keep);
    ~TEndingWatch();
    TEndingWatch(const TEndingWatch&) = delete;
    TEndingWatch& operator=(const TEndingWatch&) = delete;

  private:
    TNotifyEvent keep_;
};

// Once the application object exists. After a signal every watch keeps, then every main
// window is closed as the user closes it; a second signal of the same kind ends the program
// at once. SIGXFSZ is ignored, so that a file size limit fails a write (EFBIG) instead of
// ending the program.
void WatchProgramEndings();

// What main returns, past the event loop: a program that a signal ended ends by that signal
// again, so that whoever sent it sees it obeyed.
int ProgramStatus(int status);
