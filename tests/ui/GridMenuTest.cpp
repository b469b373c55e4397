// The grid's context menu beyond the clipboard: the commands its owner puts there, and the menu
// opened from the keyboard.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <stdexcept>
#include <string>

#include "tests/support/DialogRecorder.hpp"
#include "tests/ui/GridFixture.hpp"
#include "ui/Application.hpp"

namespace {

const QString Copy = "Копировать";
const QString Paste = "Вставить";
const QString Plot = "График сходимости";
const QString Other = "Другое";

class GridMenuTest : public GridTest {
  protected:
    DialogRecorder dialogs_;
};

TEST_F(GridMenuTest, CommandsFollowTheClipboardOnesAndCanBeReplacedOrRemoved) {
    std::vector<std::string> ran;
    grid_.SetMenuCommand(Plot.toStdString(), [&] { ran.push_back("plot"); });
    grid_.SetMenuCommand(Other.toStdString(), [&] { ran.push_back("other"); });
    EXPECT_EQ(RightClick(2, 2), (QStringList{Copy, Paste, Plot, Other}));
    RightClick(2, 2, Plot);
    EXPECT_EQ(ran, std::vector<std::string>{"plot"});

    // Set again, the caption keeps its place and runs the new command.
    grid_.SetMenuCommand(Plot.toStdString(), [&] { ran.push_back("new plot"); });
    EXPECT_EQ(RightClick(2, 2), (QStringList{Copy, Paste, Plot, Other}));
    RightClick(2, 2, Plot);
    EXPECT_EQ(ran.back(), "new plot");

    grid_.SetMenuCommand(Plot.toStdString(), {});
    EXPECT_EQ(RightClick(2, 2), (QStringList{Copy, Paste, Other}));
    grid_.SetEditable(false);
    EXPECT_EQ(RightClick(2, 2), (QStringList{Copy, Other}));
    RightClick(2, 2, Other);
    EXPECT_EQ(ran, (std::vector<std::string>{"plot", "new plot", "other"}));
    EXPECT_TRUE(seen_.empty());
}

// Commands named in the order stand last in it, wherever each was set from and however often
// taken off and set again; the others keep the order they were first set in, ahead of them.
TEST_F(GridMenuTest, OrderedCommandsKeepTheirPlaceWheneverSet) {
    const QString Help = "Справка";
    const QString Report = "Отчёт…";
    grid_.SetMenuCommand(Help.toStdString(), [] {});
    grid_.SetMenuOrder({Plot.toStdString(), Report.toStdString(), Help.toStdString()});
    grid_.SetMenuCommand(Report.toStdString(), [] {});
    grid_.SetMenuCommand(Other.toStdString(), [] {});
    grid_.SetMenuCommand(Plot.toStdString(), [] {});
    EXPECT_EQ(RightClick(2, 2), (QStringList{Copy, Paste, Other, Plot, Report, Help}));

    grid_.SetMenuCommand(Plot.toStdString(), {});
    grid_.SetMenuCommand(Other.toStdString(), {});
    grid_.SetMenuCommand(Other.toStdString(), [] {});
    grid_.SetMenuCommand(Plot.toStdString(), [] {});
    EXPECT_EQ(RightClick(2, 2), (QStringList{Copy, Paste, Other, Plot, Report, Help}));
}

// A screen reader's client finds the menu among the program's windows, its parent the
// application, and its items' Press chooses them as a click would.
TEST_F(GridMenuTest, ItsItemsArePressedThroughAssistiveTechnology) {
    int runs = 0;
    grid_.SetMenuCommand(Plot.toStdString(), [&] { ++runs; });
    grid_.SetCells(2, 2, "");
    QApplication::clipboard()->setText("12");
    for (const QString& choice : {Paste, Plot}) {
        SCOPED_TRACE(choice.toStdString());
        bool found = false;
        QTimer user;
        user.setSingleShot(true);
        QObject::connect(&user, &QTimer::timeout, [&] {
            QAccessibleInterface* item = MenuItemForScreenReader(choice);
            if (item == nullptr) {
                if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
                return;
            }
            found = true;
            QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
            EXPECT_EQ(item->parent()->parent(), application);
            EXPECT_GE(application->indexOfChild(item->parent()), 0);
            PressMenuItemForScreenReader(choice);
        });
        user.start(0);
        RightClickAt(View(), CellRect(2, 2).center());
        EXPECT_TRUE(found);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    EXPECT_EQ(grid_.Cells(2, 2), "12");
    EXPECT_EQ(runs, 1);
}

// As a button's click: refused while another handler runs, its error shown in the error box.
TEST_F(GridMenuTest, ACommandRunsAsAClick) {
    int runs = 0;
    grid_.SetMenuCommand(Plot.toStdString(), [&] {
        ++runs;
        throw std::runtime_error("Сбой");
    });
    RunHandler([&] { RightClick(2, 2, Plot); });
    EXPECT_EQ(runs, 0);
    RightClick(2, 2, Plot);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dialogs_.TakeErrors(), std::vector<std::string>{"Сбой."});
}

// The menu key, Shift+F10, and the context menu event that a window system makes of the menu key
// (sent to the widget with the keyboard focus): all open the menu at the current cell, whether
// the grid is read-only, browsing or editing, and no key reaches the key press handler.
TEST_F(GridMenuTest, TheKeyboardOpensTheMenuAtTheCurrentCell) {
    grid_.SetMenuCommand(Plot.toStdString(), [] {});
    struct State {
        const char* name;
        bool editable, editing;
    };
    struct Road {
        const char* name;
        std::function<void()> open;
    };
    const State states[] = {
        {"read-only", false, false}, {"browsing", true, false}, {"editing", true, true}};
    const Road roads[] = {
        {"menu key", [] { Press(Qt::Key_Menu); }},
        {"Shift+F10", [] { Press(Qt::Key_F10, Qt::ShiftModifier); }},
        {"context menu event",
         [] {
             QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QPoint());
             QApplication::sendEvent(QApplication::focusWidget(), &event);
         }},
    };
    for (const State& state : states) {
        for (const Road& road : roads) {
            SCOPED_TRACE(testing::Message() << road.name << ", " << state.name);
            grid_.SetEditable(state.editable);
            Click(1, 1);
            Press(Qt::Key_Down);
            Press(Qt::Key_Right);
            if (state.editing) Press(Qt::Key_F2);
            seen_.clear();

            const SeenMenu menu = WatchMenu(road.open);
            EXPECT_EQ(menu.captions, state.editable ? (QStringList{Copy, Paste, Plot})
                                                    : (QStringList{Copy, Plot}));
            const QRect cell(View()->mapToGlobal(CellRect(2, 2).topLeft()), CellRect(2, 2).size());
            EXPECT_TRUE(cell.contains(menu.at)) << menu.at.x() << "," << menu.at.y();
            EXPECT_TRUE(seen_.empty());
            EXPECT_EQ(grid_.EditorMode(), state.editing);
            EXPECT_TRUE(FocusIn(grid_));
        }
    }
}

TEST_F(GridMenuTest, TheKeyboardReachesTheCommands) {
    int runs = 0;
    grid_.SetMenuCommand(Plot.toStdString(), [&] { ++runs; });
    grid_.SetEditable(false);
    WatchMenu([] { Press(Qt::Key_F10, Qt::ShiftModifier); }, Plot);
    EXPECT_EQ(runs, 1);
}

// Scrolled out of view, the current cell comes into view for the menu to stand on it.
TEST_F(GridMenuTest, TheMenuBringsAScrolledAwayCellIntoView) {
    grid_.SetRowCount(60);
    Click(1, 1);
    for (int i = 0; i < 40; ++i) Press(Qt::Key_Down);
    View()->verticalScrollBar()->setValue(0);
    ASSERT_FALSE(View()->viewport()->rect().contains(InViewport(1, 41)));
    const SeenMenu menu = WatchMenu([] { Press(Qt::Key_Menu); });
    const QRect cell(View()->mapToGlobal(CellRect(1, 41).topLeft()), CellRect(1, 41).size());
    EXPECT_TRUE(cell.contains(menu.at));
    EXPECT_TRUE(View()->viewport()->rect().contains(InViewport(1, 41)));
}

// Assistive technology opens the menu with the table's ShowMenu action, as the menu key does; the
// menu opens on its first item, which a screen reader then says.
TEST_F(GridMenuTest, ShowMenuOpensTheMenuOnItsFirstItem) {
    grid_.SetMenuCommand(Plot.toStdString(), [] {});
    QString active;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || menu->activeAction() == nullptr) return;
        active = menu->activeAction()->text();
        menu->close();
    });
    watch.start(10);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(View());
    ASSERT_TRUE(table->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
    table->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !active.isEmpty(); }));
    EXPECT_EQ(active, Copy);
}

}  // namespace
