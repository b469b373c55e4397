#include "ui/Application.hpp"

#include "platform/Convert.hpp"
#include "platform/ErrorBoxText.hpp"
#include "platform/Float80.hpp"
#include "ui/Dialogs.hpp"
#include "ui/HandlerScope.hpp"

namespace {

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

// The error box shows while the handler still counts as running, so that a close asked for under
// it waits for it too.
bool RunHandler(const std::function<void()>& handler) {
    const HandlerScope running;
    return RunGuarded(handler);
}

bool RunCommand(const std::function<void()>& handler) {
    return !HandlerRunning() && RunHandler(handler);
}
