#include "ui/TForm.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLocale>
#include <QPointer>
#include <QPushButton>

#include "platform/DecimalSeparator.hpp"
#include "ui/Application.hpp"
#include "ui/TBitBtn.hpp"
#include "ui/WindowPlacement.hpp"

namespace {

void ReadDecimalSeparator() {
    SetDecimalSeparator(SeparatorFromSetting(QLocale::system().decimalPoint().toStdString()));
}

class FormWidget final : public QWidget {
  public:
    FormWidget() {
        setAutoFillBackground(true);
        QPalette face = palette();
        face.setColor(QPalette::Window, face.color(QPalette::Button));
        setPalette(face);
    }

    void SetBusy(bool busy, const std::vector<TControl*>& controls) {
        if (busy) {
            focused_ = focusWidget();
            for (TControl* control : controls) {
                QWidget* widget = control->Handle();
                if (dynamic_cast<TBitBtn*>(control) != nullptr || !widget->isEnabled()) continue;
                if (widget == focused_ || widget->isAncestorOf(focused_)) focusedControl_ = widget;
                widget->setEnabled(false);
                inert_.push_back(widget);
            }
            return;
        }
        for (QWidget* widget : inert_) widget->setEnabled(true);
        inert_.clear();
        // A cell editor closes when its grid is disabled: the grid takes the focus and reopens it.
        QWidget* back = focused_ ? focused_.data() : focusedControl_.data();
        if (back != nullptr) back->setFocus(Qt::ActiveWindowFocusReason);
        focused_ = focusedControl_ = nullptr;
    }

  protected:
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::LocaleChange) ReadDecimalSeparator();
    }

    // A handler spinning the event loop (a long solve) is asked to stop first; the window closes
    // once it has returned, so it never goes while a handler still works on it.
    void closeEvent(QCloseEvent* event) override {
        if (HandlerRunning()) {
            event->ignore();
            CloseAfterHandlers([window = QPointer<QWidget>(this)] {
                if (window) window->close();
            });
            return;
        }
        QWidget::closeEvent(event);
    }

    // A letter that the focused control did not take (a button's, a read-only grid's) clicks
    // the button whose accelerator it is, as Alt with the letter would.
    void keyPressEvent(QKeyEvent* event) override {
        const bool plain = (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier;
        if (plain && !event->text().isEmpty()) {
            const QKeySequence accelerator(Qt::ALT | event->key());
            for (QPushButton* button : findChildren<QPushButton*>()) {
                if (button->isVisible() && button->isEnabled() &&
                    QKeySequence::mnemonic(button->text()) == accelerator) {
                    button->click();
                    return;
                }
            }
        }
        QWidget::keyPressEvent(event);
    }

  private:
    std::vector<QWidget*> inert_;  // disabled while busy
    QPointer<QWidget> focused_;
    QPointer<QWidget> focusedControl_;
};

// Assistive technology meets the window as a frame named by its caption, as it does any
// application window; a bare widget would be an unnamed filler.
QAccessibleInterface* FormAccessible(const QString&, QObject* object) {
    auto* form = dynamic_cast<FormWidget*>(object);
    return form != nullptr ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

// The factory comes first, so that no accessible of the window is ever made without it.
QWidget* NewFormWidget() {
    static const bool framesAccessible = (QAccessible::installFactory(FormAccessible), true);
    (void)framesAccessible;
    return new FormWidget;
}

}  // namespace

TForm::TForm() : TControl(NewFormWidget()) {
    ReadDecimalSeparator();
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

void TForm::Show() {
    QWidget* window = Handle();
    // Where it was put, unless that runs past the edge of a small screen.
    if (placer_ == nullptr)
        placer_ = new FramePlacer(
            *window, [](const QRect& frame) { return FitInside(frame, AvailableArea(frame)); });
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
    static_cast<FormWidget*>(Handle())->SetBusy(busy, tabOrder_);
}

void TForm::Close() {
    Handle()->close();
}

void TForm::DoCreate() {
    if (OnCreate) RunHandler(OnCreate);
}
