#include "ui/HandlerScope.hpp"

#include <QApplication>
#include <QWidget>
#include <utility>

namespace {

int handlersRunning = 0;
std::function<void()> pendingClose;

}  // namespace

HandlerScope::HandlerScope() {
    ++handlersRunning;
}

HandlerScope::~HandlerScope() {
    if (--handlersRunning == 0 && pendingClose) std::exchange(pendingClose, {})();
}

bool HandlerRunning() {
    return handlersRunning > 0;
}

// The dialog or menu is closed after the request is noted, so that it finds it; so is the
// dialog under it (the file dialog under its overwrite question) and the menu under an open
// submenu.
void CloseAfterHandlers(std::function<void()> close) {
    pendingClose = std::move(close);
    for (QWidget* closed = nullptr; QWidget* popup = QApplication::activePopupWidget();) {
        if (popup == closed || !popup->close()) break;
        closed = popup;
    }
    for (QWidget* closed = nullptr; QWidget* modal = QApplication::activeModalWidget();) {
        if (modal == closed || !modal->close()) break;
        closed = modal;
    }
}

bool CloseRequested() {
    return static_cast<bool>(pendingClose);
}
