#include "ui/TButton.hpp"

#include <QKeyEvent>
#include <QPushButton>
#include <utility>

#include "ui/Application.hpp"
#include "ui/HandlerScope.hpp"

namespace {

class ButtonWidget final : public QPushButton {
  public:
    explicit ButtonWidget(QWidget* parent) : QPushButton(parent) { setAutoDefault(false); }

  protected:
    // Qt leaves Enter to default buttons; here every focused button takes it.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            click();
        else
            QPushButton::keyPressEvent(event);
    }
};

QPushButton* Button(QWidget* widget) {
    return static_cast<QPushButton*>(widget);
}

}  // namespace

TButton::TButton(QWidget* parent) : TControl(new ButtonWidget(parent)) {
    // An accessibility press clicks a tenth of a second after it: its moment counts.
    QObject::connect(Button(Handle()), &QPushButton::pressed,
                     [this] { pressedDuringHandler_ = HandlerRunning(); });
    QObject::connect(Button(Handle()), &QPushButton::clicked, [this] { Click(); });
}

std::string TButton::Caption() const {
    return Button(Handle())->text().toStdString();
}

void TButton::SetCaption(const std::string& caption) {
    Button(Handle())->setText(QString::fromStdString(caption));
}

void TButton::Click() {
    if (std::exchange(pressedDuringHandler_, false)) return;
    if (OnClick) RunCommand(OnClick);
}
