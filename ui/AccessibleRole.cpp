/*
 * Keeps one table from object names to roles, which the factory consults for widgets before
 * leaving the object to LineEditAccessible.
 */
#include "ui/AccessibleRole.hpp"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

#include "ui/LineEditAccessible.hpp"

namespace {

QHash<QString, QAccessible::Role>& Roles() {
    static QHash<QString, QAccessible::Role> roles;
    return roles;
}

QAccessibleInterface* ProgramAccessible(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) return nullptr;
    const auto role = Roles().constFind(object->objectName());
    if (role != Roles().cend()) return new QAccessibleWidget(static_cast<QWidget*>(object), *role);
    return LineEditAccessible(className, object);
}

}  // namespace

void GiveAccessibleRole(const QString& objectName, QAccessible::Role role) {
    InstallAccessibleFactory();
    // A repeated name takes the newer role.
    Roles().insert(objectName, role);
}

void InstallAccessibleFactory() {
    // The static's initialiser runs once, so later calls do not register the factory again.
    static const bool installed = (QAccessible::installFactory(ProgramAccessible), true);
    (void)installed;
}
