// Context menus in widget tests: what a menu offers, and a choice made in it as the user does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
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
            if (action->text() == choice) chosen = action;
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
