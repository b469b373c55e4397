// Context menus in widget tests: what a menu offers, and a choice made in it as the user does.
#pragma once

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMap>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

// The menu that `open` brings up, seen from inside: its captions, separators left out, and
// where it stands. It chooses `choice` when given, else it closes with nothing chosen. Then
// `window` gets the keyboard back from the menu, as the window system gives it.
struct SeenMenu {
    QStringList captions;
    QPoint at;
    QMap<QString, QString> keys;  // shown beside a caption, by caption
};

inline SeenMenu WatchMenu(QWidget& window, const std::function<void()>& open,
                          const QString& choice = {}) {
    SeenMenu seen;
    QTimer timer;  // gone with this call, whether a menu came or not
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        seen.at = menu->pos();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            seen.captions << action->text();
            if (!action->shortcut().isEmpty() && action->isShortcutVisibleInContextMenu())
                seen.keys[action->text()] = action->shortcut().toString();
            if (action->text() == choice) chosen = action;
            // A submenu's items as "submenu → item", chosen as its own signal tells.
            for (QAction* item : action->menu() ? action->menu()->actions() : QList<QAction*>()) {
                seen.captions << action->text() + " → " + item->text();
                if (seen.captions.back() == choice) {
                    item->trigger();
                    return;
                }
            }
        }
        if (chosen == nullptr) {
            menu->close();
            return;
        }
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    timer.start(0);
    open();
    QApplication::processEvents();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    return seen;
}

// A right click at `at` in `view`, on whatever is drawn there (a cell, an editor, a header),
// followed by the context-menu event the window system sends with it.
inline void RightClickAt(QWidget* view, QPoint at) {
    QWidget* target = view->childAt(at);
    ASSERT_NE(target, nullptr);
    const QPoint local = target->mapFrom(view, at);
    QTest::mousePress(target, Qt::RightButton, {}, local);
    QTest::mouseRelease(target, Qt::RightButton, {}, local);
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
    QApplication::sendEvent(target, &event);
}

// An item of the menu that is up, found as a screen reader's client finds it: among the
// application's windows, as a popup menu's child. Null when there is none.
inline QAccessibleInterface* MenuItemForScreenReader(const QString& caption) {
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    for (int i = 0; application != nullptr && i < application->childCount(); ++i) {
        QAccessibleInterface* window = application->child(i);
        if (window == nullptr || window->role() != QAccessible::PopupMenu) continue;
        for (int j = 0; j < window->childCount(); ++j) {
            QAccessibleInterface* item = window->child(j);
            if (item->text(QAccessible::Name) == caption) return item;
        }
    }
    return nullptr;
}

// What a screen reader's "Press" on that item does.
inline void PressMenuItemForScreenReader(const QString& caption) {
    QAccessibleInterface* item = MenuItemForScreenReader(caption);
    ASSERT_NE(item, nullptr) << caption.toStdString();
    ASSERT_NE(item->actionInterface(), nullptr);
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}
