// Waits for the next modal dialog from a timer, notes what it shows and dismisses it the way
// the test asks. A dialog that is still there long after fails the test and is closed by force,
// so a test never hangs on it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include "tests/support/UserInput.hpp"

struct SeenDialog {
    QString title;
    QString text;
    bool hasIcon = false;
    QStringList buttons;
    QRect frame;
    int textWidth = 0;
    bool scrolls = false;  // the text is in a read-only scrollable area
};

class ModalWatcher {
  public:
    explicit ModalWatcher(std::function<void(QWidget* dialog)> dismiss)
        : dismiss_(std::move(dismiss)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start(10);
    }

    std::optional<SeenDialog> seen;

  private:
    void Tick() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        if (!seen && dialog->isActiveWindow()) {
            seen = Describe(*dialog);
            dismiss_(dialog);
        } else if (++ticks_ > 300) {
            ADD_FAILURE() << "the dialog did not go away";
            dialog->close();
        }
    }

    static SeenDialog Describe(const QWidget& dialog) {
        SeenDialog seen;
        seen.title = dialog.windowTitle();
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->pixmap().isNull()) seen.hasIcon = true;
            if (!label->text().isEmpty()) {
                seen.text = label->text();
                seen.textWidth = label->width();
            }
        }
        // A text too long for a label stands in a read-only text area; its copy is the text.
        for (QPlainTextEdit* area : dialog.findChildren<QPlainTextEdit*>()) {
            seen.scrolls = area->isReadOnly();
            area->selectAll();
            area->copy();
            seen.text = QApplication::clipboard()->text();
            seen.textWidth =
                area->viewport()->width() - 2 * int(area->document()->documentMargin());
        }
        for (const QPushButton* button : dialog.findChildren<QPushButton*>())
            seen.buttons << button->text();
        seen.frame = dialog.frameGeometry();
        return seen;
    }

    std::function<void(QWidget*)> dismiss_;
    QTimer timer_;
    int ticks_ = 0;
};

// Dismissers for ModalWatcher.
inline std::function<void(QWidget*)> PressKey(Qt::Key key) {
    return [key](QWidget*) { Press(key); };
}
