#include "ui/Dialogs.hpp"

#include <utility>

#include "ui/HandlerScope.hpp"
#include "ui/InputDialog.hpp"
#include "ui/LinesDialog.hpp"
#include "ui/MessageDialog.hpp"

namespace {
TDialogPresenter messagePresenter;
TDialogPresenter errorPresenter;
TQuestionPresenter questionPresenter;
TInputPresenter inputPresenter;
TLinesPresenter linesPresenter;

// A dialog spins the event loop, so it counts as a running handler: no command starts behind
// it by any road, and a request to close the window waits until it is over. Once a close has
// been asked for no dialog shows, and a question answers No. An error raised by showing one goes
// on to the handler that asked for it.
void Present(const TDialogPresenter& presenter, const std::string& text, TDialogIcon icon) {
    if (CloseRequested()) return;
    const HandlerScope showing;
    if (presenter)
        presenter(text);
    else
        RunMessageDialog(text, icon);
}

}  // namespace

void ShowMessage(const std::string& text) {
    Present(messagePresenter, text, TDialogIcon::None);
}

void ShowErrorBox(const std::string& text) {
    Present(errorPresenter, text, TDialogIcon::Error);
}

bool AskYesNo(const std::string& text) {
    if (CloseRequested()) return false;
    const HandlerScope asking;
    const bool yes = questionPresenter ? questionPresenter(text) : RunQuestionDialog(text);
    // A close asked for meanwhile dismissed the question, whatever the answer.
    return yes && !CloseRequested();
}

std::optional<TInputAnswer> AskInput(const std::string& prompt, const std::string& checkBox,
                                     const TInputAnswer& initial, int digits) {
    std::optional<TInputAnswer> answer;
    if (CloseRequested()) return answer;
    const HandlerScope asking;
    answer = inputPresenter ? inputPresenter(prompt, checkBox, initial)
                            : RunInputDialog(prompt, checkBox, initial, digits);
    if (CloseRequested()) answer.reset();
    return answer;
}

std::optional<std::vector<std::string>> AskLines(const std::string& prompt,
                                                 const std::vector<std::string>& labels,
                                                 const std::vector<std::string>& initial) {
    std::optional<std::vector<std::string>> answer;
    if (CloseRequested()) return answer;
    const HandlerScope asking;
    answer =
        linesPresenter ? linesPresenter(prompt, initial) : RunLinesDialog(prompt, labels, initial);
    if (CloseRequested()) answer.reset();
    return answer;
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

TInputPresenter SetInputPresenter(TInputPresenter presenter) {
    return std::exchange(inputPresenter, std::move(presenter));
}

TLinesPresenter SetLinesPresenter(TLinesPresenter presenter) {
    return std::exchange(linesPresenter, std::move(presenter));
}
