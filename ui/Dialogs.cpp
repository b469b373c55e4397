#include "ui/Dialogs.hpp"

#include <utility>

#include "ui/MessageDialog.hpp"

namespace {
TDialogPresenter messagePresenter;
TDialogPresenter errorPresenter;
TQuestionPresenter questionPresenter;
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

bool AskYesNo(const std::string& text) {
    return questionPresenter ? questionPresenter(text) : RunQuestionDialog(text);
}

TDialogPresenter SetMessagePresenter(TDialogPresenter presenter) {
    return std::exchange(messagePresenter, std::move(presenter));
}

TDialogPresenter SetErrorPresenter(TDialogPresenter presenter) {
    return std::exchange(errorPresenter, std::move(presenter));
}

TQuestionPresenter SetQuestionPresenter(TQuestionPresenter presenter) {
    return std::exchange(questionPresenter, std::move(presenter));
}
