#include "ui/TForm.hpp"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <algorithm>

#include "locale/UserDecimalSeparator.hpp"
#include "ui/AccessibleRole.hpp"
#include "ui/Application.hpp"
#include "ui/BlockedCloseBox.hpp"
#include "ui/HandlerScope.hpp"
#include "ui/HeldBackNotices.hpp"
#include "ui/WindowPlacement.hpp"

namespace {

class FormWidget final : public QWidget {
  public:
    static inline const QString Name = QStringLiteral("Form");

    FormWidget() {
        setObjectName(Name);
        setAutoFillBackground(true);
        QPalette face = palette();
        face.setColor(QPalette::Window, face.color(QPalette::Button));
        setPalette(face);
        qApp->installEventFilter(this);
    }

    // The focus goes to the form itself before anything is disabled: Qt would hand it on to the
    // one control left enabled, Close, and the next key queued behind a press would close the
    // window. Keys that reach the form meanwhile are dropped (see event), and an accelerator
    // typed in another window of the program (the progress window) still works. Screen readers
    // hear nothing of the greying, a notice for each part of every control, which they would
    // work through before they came to the progress window.
    void SetBusy(bool busy, const std::vector<TControl*>& controls,
                 const std::vector<TControl*>& live) {
        if (busy) {
            focused_ = focusWidget();
            for (TControl* control : controls) {
                QWidget* widget = control->Handle();
                if (std::find(live.begin(), live.end(), control) != live.end() ||
                    !widget->isEnabled())
                    continue;
                if (widget == focused_ || widget->isAncestorOf(focused_)) focusedControl_ = widget;
                inert_.push_back(widget);
            }
            const HeldBackNotices greying({this});
            setFocus(Qt::OtherFocusReason);
            for (QWidget* widget : inert_) widget->setEnabled(false);
            busy_ = true;
            return;
        }
        busy_ = false;
        {
            const HeldBackNotices greying({this});
            for (QWidget* widget : inert_) widget->setEnabled(true);
        }
        inert_.clear();
        // A cell editor closes when its grid is disabled: the grid takes the focus and reopens it.
        QWidget* back = focused_ ? focused_.data() : focusedControl_.data();
        if (back != nullptr) back->setFocus(Qt::ActiveWindowFocusReason);
        focused_ = focusedControl_ = nullptr;
    }

    std::function<void(const std::string&)> dropFile;
    TNotifyEvent closing;
    QList<QWidget*> closers;  // the controls that close the form, live while it is busy

  protected:
    // One local file at a time; the command runs after the drop, so that the dragging program is
    // not held by a dialog of the command. While another handler runs the drop is refused, and
    // the dragging program told so.
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (!HandlerRunning() && !DroppedFile(*event->mimeData()).empty())
            event->acceptProposedAction();
    }

    void dragMoveEvent(QDragMoveEvent* event) override {
        if (!HandlerRunning() && !DroppedFile(*event->mimeData()).empty())
            event->acceptProposedAction();
        else
            event->ignore();
    }

    void dropEvent(QDropEvent* event) override {
        const std::string path = DroppedFile(*event->mimeData());
        if (path.empty() || HandlerRunning()) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        QTimer::singleShot(0, this, [this, path] {
            if (dropFile) dropFile(path);
        });
    }

    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::LocaleChange) ReadUserDecimalSeparator();
    }

    // A handler spinning the event loop (a long solve, a dialog, a menu) is asked to stop first;
    // the window closes once it has returned, so it never goes while a handler still works on it.
    void closeEvent(QCloseEvent* event) override {
        if (HandlerRunning()) {
            event->ignore();
            CloseAfterHandlers([window = QPointer<QWidget>(this)] {
                if (window) window->close();
            });
            return;
        }
        if (closing) RunHandler(closing);
        QWidget::closeEvent(event);
    }

    // While busy no key the form holds does anything: the focus is on no control, or on Close
    // because the user put it there, whose own keys it has taken already. Tab included, which
    // would carry the focus to Close unasked.
    bool event(QEvent* event) override {
        if (busy_ && event->type() == QEvent::KeyPress) {
            event->accept();
            return true;
        }
        return QWidget::event(event);
    }

    // A letter that the focused control did not take (a button's, a read-only grid's) clicks
    // the button whose accelerator it is, as Alt with the letter would.
    void keyPressEvent(QKeyEvent* event) override {
        const bool plain = (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier;
        if (plain && !event->text().isEmpty()) {
            if (QPushButton* button = ButtonFor(QKeySequence(Qt::ALT | event->key()))) {
                button->click();
                return;
            }
        }
        QWidget::keyPressEvent(event);
    }

    // Alt with a letter in another window of the program clicks the form's button whose
    // accelerator it is, as in the form, and never reaches that window. Idle, only a button
    // that closes the form answers (Alt+C from the convergence window or the help); busy, that
    // is the one enabled; under a dialog a click is refused but closing.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() == this)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::ShiftModifier) != Qt::AltModifier) return false;
        QPushButton* button = ButtonFor(QKeySequence(Qt::ALT | key->key()));
        const bool anyButton = busy_ || QApplication::activeModalWidget() != nullptr;
        if (button == nullptr || (!anyButton && !closers.contains(button))) return false;
        event->accept();
        button->click();
        return true;
    }

  private:
    QPushButton* ButtonFor(const QKeySequence& accelerator) const {
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->isVisible() && button->isEnabled() &&
                QKeySequence::mnemonic(button->text()) == accelerator)
                return button;
        }
        return nullptr;
    }

    bool busy_ = false;

    // The name's own bytes: one that is not UTF-8 reaches Qt percent-encoded in the URL, and
    // would not survive being decoded to text.
    static std::string DroppedFile(const QMimeData& data) {
        const QList<QUrl> urls = data.urls();
        if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
        return QByteArray::fromPercentEncoding(urls.front().path(QUrl::FullyEncoded).toLatin1())
            .toStdString();
    }

    std::vector<QWidget*> inert_;  // disabled while busy
    QPointer<QWidget> focused_;
    QPointer<QWidget> focusedControl_;
};

// Assistive technology meets the window as a frame named by its caption, as it does any
// application window; a bare widget would be an unnamed filler. The role comes first, so that no
// accessible of the window is ever made without it.
QWidget* NewFormWidget() {
    GiveAccessibleRole(FormWidget::Name, QAccessible::Window);
    return new FormWidget;
}

}  // namespace

TForm::TForm() : TControl(NewFormWidget()) {
    ReadUserDecimalSeparator();
    auto* form = static_cast<FormWidget*>(Handle());
    form->setAcceptDrops(true);
    HonourCloseBoxUnderDialogs(*form);
    form->dropFile = [this](const std::string& path) {
        if (OnDropFile) RunCommand([this, path] { OnDropFile(path); });
    };
    form->closing = [this] {
        if (OnClose) OnClose();
    };
}

void TForm::SetShortcut(const std::string& keys, TNotifyEvent command) {
    auto* shortcut = new QShortcut(QKeySequence(QString::fromStdString(keys)), Handle());
    QObject::connect(shortcut, &QShortcut::activated,
                     [command = std::move(command)] { RunCommand(command); });
}

TForm::~TForm() {
    delete Handle();
}

std::string TForm::Caption() const {
    return Handle()->windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& caption) {
    Handle()->setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetMinimumSize(int width, int height) {
    Handle()->setMinimumSize(width, height);
}

void TForm::SetTabOrder(std::initializer_list<TControl*> controls) {
    tabOrder_.assign(controls);
    for (std::size_t i = 1; i < tabOrder_.size(); ++i)
        QWidget::setTabOrder(tabOrder_[i - 1]->Handle(), tabOrder_[i]->Handle());
}

void TForm::SetLiveWhileBusy(std::initializer_list<TControl*> controls) {
    liveWhileBusy_.assign(controls);
    auto* form = static_cast<FormWidget*>(Handle());
    form->closers.clear();
    for (TControl* control : liveWhileBusy_) form->closers.append(control->Handle());
}

void TForm::Show() {
    QWidget* window = Handle();
    // Where it was put, unless that runs past the edge of a small screen.
    if (placer_ == nullptr)
        placer_ = new FramePlacer(*window, [](const QRect& frame, const QSize&) {
            return QRect(FitInside(frame, AvailableArea(frame)), frame.size());
        });
    window->show();
    window->activateWindow();
    if (window->focusWidget() != nullptr) return;
    for (TControl* control : tabOrder_) {
        QWidget* widget = control->Handle();
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TForm::SetBusy(bool busy) {
    static_cast<FormWidget*>(Handle())->SetBusy(busy, tabOrder_, liveWhileBusy_);
}

void TForm::Close() {
    Handle()->close();
}

void TForm::DoCreate() {
    if (OnCreate) RunHandler(OnCreate);
}
