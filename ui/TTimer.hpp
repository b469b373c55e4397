// A timer: OnTimer runs from the event loop every interval while it is enabled.
#pragma once

#include <chrono>
#include <memory>

#include "ui/NotifyEvent.hpp"

class QTimer;

class TTimer {
  public:
    TTimer();
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    void SetInterval(std::chrono::milliseconds interval);
    void SetEnabled(bool enabled);

    // Run as a handler (RunHandler): an error escaping it is shown, never lost in Qt.
    TNotifyEvent OnTimer;

  private:
    std::unique_ptr<QTimer> timer_;
};
