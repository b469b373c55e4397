#include "ui/ProgramEndings.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

namespace {

// Never destroyed: KeepAtExit runs among the destructors of static objects.
std::vector<const TNotifyEvent*>& Watches() {
    static auto* const watches = new std::vector<const TNotifyEvent*>;
    return *watches;
}

// Nothing can be shown any more: a failure is said on the standard error.
void KeepEverything() {
    for (const TNotifyEvent* keep : std::vector(Watches())) {
        try {
            (*keep)();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "Jacobi: %s\n", error.what());
        }
    }
}

int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t endingSignal = 0;

// All the handler does is tell the event loop, through the pipe, which signal came.
void OnSignal(int signal) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    endingSignal = signal;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

// The form's own close road, so that a solve stops and dialogs are dismissed first; windows
// that close with the form (the convergence window, help) and dialogs are left to it.
void CloseMainWindows() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Window &&
            window->testAttribute(Qt::WA_QuitOnClose))
            window->close();
}

void OnSignalArrived() {
    unsigned char byte = 0;
    while (::read(signalPipe[0], &byte, 1) == 1) {
    }
    KeepEverything();
    CloseMainWindows();
}

// A lost display connection ends the program through exit() from inside the event loop: the
// windows are still there to be kept. After main has returned there are no watches left.
void KeepAtExit() {
    KeepEverything();
}

}  // namespace

TEndingWatch::TEndingWatch(TNotifyEvent keep) : keep_(std::move(keep)) {
    Watches().push_back(&keep_);
}

TEndingWatch::~TEndingWatch() {
    std::erase(Watches(), &keep_);
}

void WatchProgramEndings() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    std::signal(SIGXFSZ, SIG_IGN);
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("Jacobi: pipe2");
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [] { OnSignalArrived(); });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest,
                     [](QSessionManager&) { KeepEverything(); });
    std::atexit(KeepAtExit);
}

int ProgramStatus(int status) {
    if (endingSignal == 0) return status;
    std::signal(endingSignal, SIG_DFL);
    std::raise(endingSignal);
    return status;
}
