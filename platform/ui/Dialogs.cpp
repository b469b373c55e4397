/*
 * Routes messages and errors each to its own replaceable presenter, falling back to the modal
 * dialog while none is set.
 */
#include "Dialogs.hpp"

#include <utility>

#include "MessageDialog.hpp"

namespace {
TDialogPresenter messagePresenter;
TDialogPresenter errorPresenter;
}  // namespace

void ShowMessage(const std::string& text) {
    if (messagePresenter)
        messagePresenter(text);
    else
        RunMessageDialog(text, TDialogIcon::None);
}

void ShowErrorBox(const std::string& text) {
    if (errorPresenter)
        errorPresenter(text);
    else
        RunMessageDialog(text, TDialogIcon::Error);
}

// Hands back the presenter it replaces, so a caller can put it back later; an empty one brings the
// dialog back.
TDialogPresenter SetMessagePresenter(TDialogPresenter presenter) {
    return std::exchange(messagePresenter, std::move(presenter));
}

TDialogPresenter SetErrorPresenter(TDialogPresenter presenter) {
    return std::exchange(errorPresenter, std::move(presenter));
}
