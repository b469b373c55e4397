/*
 * Ties a QTimer to OnTimer through RunHandler; OnTimer is looked up at each tick, so it can be set
 * or emptied while the timer runs.
 */
#include "ui/TTimer.hpp"

#include <QTimer>

#include "ui/Application.hpp"

TTimer::TTimer() : timer_(std::make_unique<QTimer>()) {
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        if (OnTimer) RunHandler(OnTimer);
    });
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(std::chrono::milliseconds interval) {
    timer_->setInterval(interval);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled)
        timer_->start();
    else
        timer_->stop();
}
