// Choosing the file of a system: Qt's own dialogs, modal to the whole program, starting in the
// folder of the last file chosen, opened or saved, else in the user's documents.
#pragma once

#include <functional>
#include <string>

enum class TFileDialogKind { Open, Save, Report };

// The path chosen, as the file system's bytes, empty when the user cancelled or a close of the
// window was asked for (see Application), which also cancels the dialog that is up. Saving
// proposes the suggested path and adds .jacobi.tsv to a name typed without an extension.
std::string AskOpenFileName();
std::string AskSaveFileName(const std::string& suggested);
// The PDF file of a report; .pdf is added to a name typed without an extension.
std::string AskReportFileName(const std::string& suggested);

// The dialogs start in this file's folder from now on.
void StartFileDialogsBeside(const std::string& file);

// Who chooses: the real dialog, or a stand-in in tests. Returns the presenter it replaces; an
// empty one restores the real dialog.
using TFilePresenter =
    std::function<std::string(TFileDialogKind kind, const std::string& suggested)>;
TFilePresenter SetFilePresenter(TFilePresenter presenter);
