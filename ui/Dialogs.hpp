// The program's two dialogs: the message dialog and the error box.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/InputAnswer.hpp"

// Modal to the whole program, the program title as caption, no icon, one OK button; a carriage
// return (13) starts a new line. Returns when the user has dismissed it; the focus goes back to
// the control that had it. While a dialog is up it counts as a running handler (see
// HandlerScope.hpp): no command starts, and a request to close the window dismisses it (a question
// as No) and closes the window once the handlers have returned. After such a request no dialog
// shows.
void ShowMessage(const std::string& text);

// The default error reporting's box: as the message dialog, with the error icon.
void ShowErrorBox(const std::string& text);

// A question with Yes and No, as the message dialog otherwise; true for Yes. Escape and the close
// box answer No.
bool AskYesNo(const std::string& text);

// A question with a field for a whole number of at most `digits` digits and a check box, as the
// message dialog otherwise, OK and Cancel; nothing for Cancel, Escape, the close box or a close
// asked for meanwhile.
std::optional<TInputAnswer> AskInput(const std::string& prompt, const std::string& checkBox,
                                     const TInputAnswer& initial, int digits);

// Lines of text asked for together, each in a field under its label, as the message dialog
// otherwise, OK and Cancel; nothing for Cancel, Escape, the close box or a close asked for
// meanwhile.
std::optional<std::vector<std::string>> AskLines(const std::string& prompt,
                                                 const std::vector<std::string>& labels,
                                                 const std::vector<std::string>& initial);

// Who shows the dialogs. The program keeps the real modal dialogs; a test installs a recorder.
// Each setter returns the presenter it replaces; an empty presenter restores the real dialog.
using TDialogPresenter = std::function<void(const std::string& text)>;
TDialogPresenter SetMessagePresenter(TDialogPresenter presenter);
TDialogPresenter SetErrorPresenter(TDialogPresenter presenter);
using TQuestionPresenter = std::function<bool(const std::string& text)>;
TQuestionPresenter SetQuestionPresenter(TQuestionPresenter presenter);
using TInputPresenter = std::function<std::optional<TInputAnswer>(
    const std::string& prompt, const std::string& checkBox, const TInputAnswer& initial)>;
TInputPresenter SetInputPresenter(TInputPresenter presenter);
using TLinesPresenter = std::function<std::optional<std::vector<std::string>>(
    const std::string& prompt, const std::vector<std::string>& initial)>;
TLinesPresenter SetLinesPresenter(TLinesPresenter presenter);
