#include "ui/HeldBackNotices.hpp"

#include <algorithm>

namespace {

const HeldBackNotices* innermost = nullptr;
QAccessible::UpdateHandler passedOn = nullptr;

}  // namespace

HeldBackNotices::HeldBackNotices(std::vector<QWidget*> widgets)
    : widgets_(widgets.begin(), widgets.end()), outer_(innermost) {
    previous_ = QAccessible::installUpdateHandler(PassOn);
    if (outer_ == nullptr) passedOn = previous_;
    innermost = this;
}

HeldBackNotices::~HeldBackNotices() {
    innermost = outer_;
    QAccessible::installUpdateHandler(outer_ != nullptr ? PassOn : previous_);
}

bool HeldBackNotices::Held(const QObject* object) {
    if (object == nullptr || !object->isWidgetType()) return false;
    const auto* widget = static_cast<const QWidget*>(object);
    for (const HeldBackNotices* scope = innermost; scope != nullptr; scope = scope->outer_)
        if (std::any_of(scope->widgets_.begin(), scope->widgets_.end(),
                        [widget](const QPointer<QWidget>& held) {
                            return held && (held == widget || held->isAncestorOf(widget));
                        }))
            return true;
    return false;
}

// A handler further on may put itself back in place as it passes the event to the platform:
// this one stays in place for the next.
void HeldBackNotices::PassOn(QAccessibleEvent* event) {
    if (Held(event->object())) return;
    QAccessible::installUpdateHandler(passedOn);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(PassOn);
}
