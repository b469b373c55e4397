#include "ui/TLabel.hpp"

#include <QEvent>
#include <QLabel>

namespace {

class LabelWidget final : public QLabel {
  public:
    explicit LabelWidget(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

  protected:
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange) adjustSize();
    }
};

QLabel* Label(QWidget* widget) {
    return static_cast<QLabel*>(widget);
}

}  // namespace

TLabel::TLabel(QWidget* parent) : TControl(new LabelWidget(parent)) {}

std::string TLabel::Caption() const {
    return Label(Handle())->text().toStdString();
}

void TLabel::SetCaption(const std::string& caption) {
    Label(Handle())->setText(QString::fromStdString(caption));
    Handle()->adjustSize();
}
