/*
 * Wraps a dialog from before it exists until it goes: the constructor notes the focused widget,
 * the caller fills the dialog and calls Show, and the destructor hands activation and focus back.
 */
#include "ui/DialogFrame.hpp"

#include <QApplication>
#include <QLayout>
#include <QScreen>

#include "ui/ProgramTitle.hpp"
#include "ui/WindowPlacement.hpp"

TDialogFrame::TDialogFrame(QWidget* owner, Qt::WindowModality modality)
    : owner_(owner),
      focused_(QApplication::focusWidget()),
      dialog_(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    dialog_.setWindowTitle(QString::fromStdString(ProgramTitle()));
    dialog_.setWindowModality(modality);
}

TDialogFrame::~TDialogFrame() {
    if (owner_) owner_->activateWindow();
    // Null if the widget was deleted meanwhile; its window may differ from the owner, so it is
    // activated last.
    if (focused_) {
        focused_->activateWindow();
        focused_->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void TDialogFrame::Show() {
    // Settles the size before placing; the dialog must already have a layout.
    dialog_.layout()->activate();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The frame is known only once the window manager has framed the window.
    new FramePlacer(dialog_, [screen](QRect frame, const QSize&) {
        frame.moveCenter(screen->geometry().center());
        return QRect(FitInside(frame, screen->availableGeometry()), frame.size());
    });
    dialog_.show();
}
