#include "ui/Application.hpp"

#include <QApplication>
#include <QWidget>
#include <exception>
#include <string>
#include <utility>

#include "platform/Convert.hpp"
#include "platform/ErrorBoxText.hpp"
#include "platform/Float80.hpp"
#include "ui/Dialogs.hpp"

namespace {

int handlersRunning = 0;
std::function<void()> pendingClose;

bool RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ShowException(error);
        return false;
    }
}

}  // namespace

void ShowException(const std::exception& error) {
    SetFpuEnvironment();
    const auto* conversion = dynamic_cast<const ConvertError*>(&error);
    ShowErrorBox(ErrorBoxText(conversion != nullptr ? conversion->Message() : error.what()));
}

bool RunHandler(const std::function<void()>& handler) {
    ++handlersRunning;
    const bool ended = RunGuarded(handler);
    if (--handlersRunning == 0 && pendingClose) std::exchange(pendingClose, {})();
    return ended;
}

bool RunCommand(const std::function<void()>& handler) {
    return !HandlerRunning() && RunHandler(handler);
}

bool HandlerRunning() {
    return handlersRunning > 0;
}

// The dialog or menu is closed after the request is noted, so that it finds it; so is the
// dialog under it (the file dialog under its overwrite question).
void CloseAfterHandlers(std::function<void()> close) {
    pendingClose = std::move(close);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    for (QWidget* closed = nullptr; QWidget* modal = QApplication::activeModalWidget();) {
        if (modal == closed || !modal->close()) break;
        closed = modal;
    }
}

bool CloseRequested() {
    return static_cast<bool>(pendingClose);
}
