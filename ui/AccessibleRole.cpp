#include "ui/AccessibleRole.hpp"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace {

QHash<QString, QAccessible::Role>& Roles() {
    static QHash<QString, QAccessible::Role> roles;
    return roles;
}

QAccessibleInterface* ByObjectName(const QString&, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) return nullptr;
    const auto role = Roles().constFind(object->objectName());
    if (role == Roles().cend()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), *role);
}

}  // namespace

void GiveAccessibleRole(const QString& objectName, QAccessible::Role role) {
    static const bool installed = (QAccessible::installFactory(ByObjectName), true);
    (void)installed;
    Roles().insert(objectName, role);
}
