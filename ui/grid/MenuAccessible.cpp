/*
 * Counts the popup menu that is up as one extra child after the application's own windows. Count,
 * lookup by index and reverse lookup each ask anew which menu is up, so the three agree as menus
 * open and close.
 */
#include "ui/grid/MenuAccessible.hpp"

#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QMenu>

namespace {

QMenu* MenuUp() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

class ApplicationWithMenu final : public QAccessibleApplication {
  public:
    int childCount() const override {
        return QAccessibleApplication::childCount() + (MenuUp() != nullptr ? 1 : 0);
    }

    QAccessibleInterface* child(int index) const override {
        const int windows = QAccessibleApplication::childCount();
        if (index < windows) return QAccessibleApplication::child(index);
        // With three windows, index 3 is the menu; with no menu up the query gets null and returns
        // null.
        return index == windows ? QAccessible::queryAccessibleInterface(MenuUp()) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        QMenu* menu = MenuUp();
        if (child != nullptr && menu != nullptr && child->object() == menu)
            return QAccessibleApplication::childCount();
        return QAccessibleApplication::indexOfChild(child);
    }
};

QAccessibleInterface* ApplicationAccessible(const QString&, QObject* object) {
    // Null for other objects leaves them to Qt's remaining factories.
    return object != nullptr && object == qApp ? new ApplicationWithMenu : nullptr;
}

}  // namespace

void ShowMenusToAssistiveTechnology() {
    // A static's initializer runs once, so repeated calls install one factory.
    static const bool installed = (QAccessible::installFactory(ApplicationAccessible), true);
    (void)installed;
}
