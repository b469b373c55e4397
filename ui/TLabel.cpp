/*
 * Wraps a plain-text label widget that fits its size to its text, both when a caption is set and
 * when the font changes. A label switched to announcing carries a flag that two places read: the
 * accessible factory, which then presents it as a notification, and the caption setter, which then
 * reports it as newly shown.
 */
#include "ui/TLabel.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>

namespace {

class LabelWidget final : public QLabel {
  public:
    explicit LabelWidget(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

    // Set by AnnounceCaptions and never cleared.
    bool announced = false;

  protected:
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        // TControl::SetFontHeight changes the font without touching the caption, so the refit has
        // to happen here.
        if (event->type() == QEvent::FontChange) adjustSize();
    }
};

QLabel* Label(QWidget* widget) {
    return static_cast<QLabel*>(widget);
}

// Screen readers speak a notification as it shows, and leave a label's new text unsaid.
class NotificationAccessible final : public QAccessibleWidget {
  public:
    explicit NotificationAccessible(LabelWidget& label)
        : QAccessibleWidget(&label, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// Once installed, the factory is asked about other widgets too, hence the dynamic_cast; null
// leaves the object to Qt's other factories.
QAccessibleInterface* AnnouncedLabelAccessible(const QString&, QObject* object) {
    auto* label = dynamic_cast<LabelWidget*>(object);
    return label && label->announced ? new NotificationAccessible(*label) : nullptr;
}

}  // namespace

TLabel::TLabel(QWidget* parent) : TControl(new LabelWidget(parent)) {}

std::string TLabel::Caption() const {
    return Label(Handle())->text().toStdString();
}

void TLabel::SetCaption(const std::string& caption) {
    Label(Handle())->setText(QString::fromStdString(caption));
    Handle()->adjustSize();
    // Clearing the caption is silent, as there would be nothing to read out.
    if (static_cast<LabelWidget*>(Handle())->announced && !caption.empty()) {
        QAccessibleEvent shown(Handle(), QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

void TLabel::AnnounceCaptions() {
    // The static installs the factory once, however many labels announce.
    static const bool factory = (QAccessible::installFactory(AnnouncedLabelAccessible), true);
    (void)factory;
    static_cast<LabelWidget*>(Handle())->announced = true;
    // An accessible made before is a plain label's: the next one asked for is the notification.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(Handle());
    if (made && made->role() != QAccessible::Notification)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
