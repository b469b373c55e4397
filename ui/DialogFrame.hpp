// What the program's dialogs share: caption, modality, centring and the focus given back.
#pragma once

#include <QDialog>
#include <QPointer>

// Lives as long as its dialog, which bears the program title as caption and a close box and is
// modal as asked. When it goes, the owner, if any, comes back to the front, and the control that
// had the focus when it came gets it back as in a window coming back to the front: an edit keeps
// its caret and selection.
class TDialogFrame {
  public:
    // With an owner the dialog is the owner's child and stays above it.
    TDialogFrame(QWidget* owner, Qt::WindowModality modality);
    ~TDialogFrame();
    TDialogFrame(const TDialogFrame&) = delete;
    TDialogFrame& operator=(const TDialogFrame&) = delete;

    QDialog& Dialog() { return dialog_; }

    // Shows the dialog centred by its frame on the screen, within the part of it that panels
    // leave free. Called once the contents are in place, since their size places the frame.
    void Show();

  private:
    QWidget* owner_;
    QPointer<QWidget> focused_;  // taken before the dialog exists
    QDialog dialog_;
};
