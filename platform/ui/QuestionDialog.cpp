/*
 * Asks a yes/no question in a blocking Qt message box, then hands the keyboard focus back to the
 * widget that had it.
 */
#include "QuestionDialog.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "ProgramTitle.hpp"

bool RunQuestionDialog(const std::string& text) {
    // The box runs its own event loop, in which the widget may be destroyed; QPointer then turns
    // null and the focus step is skipped.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    QString lines = QString::fromStdString(text);
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QMessageBox box(QMessageBox::Question, QString::fromStdString(ProgramTitle()), lines,
                    QMessageBox::Yes | QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    const bool yes = box.exec() == QMessageBox::Yes;

    // Back to the control that had the focus, as after the message dialog.
    if (focused) {
        focused->activateWindow();
        focused->setFocus(Qt::ActiveWindowFocusReason);
    }
    return yes;
}
