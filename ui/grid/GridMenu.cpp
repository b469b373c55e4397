#include "ui/grid/GridMenu.hpp"

#include <QAbstractItemView>
#include <QMenu>
#include <QWindow>
#include <algorithm>

#include "ui/Application.hpp"
#include "ui/grid/GridClipboard.hpp"
#include "ui/grid/GridModel.hpp"
#include "ui/grid/MenuAccessible.hpp"

namespace {

const QString CopyCaption = QStringLiteral("Копировать");
const QString PasteCaption = QStringLiteral("Вставить");

// As the program loads, before anything can ask for the application's accessible.
const bool menusAccessible = (ShowMenusToAssistiveTechnology(), true);

}  // namespace

GridMenu::GridMenu(QAbstractItemView& view, const GridModel& cells, GridClipboard& clipboard)
    : view_(view), cells_(cells), clipboard_(clipboard) {}

void GridMenu::SetCommand(const QString& caption, TNotifyEvent command) {
    const auto same = [&caption](const auto& entry) { return entry.first == caption; };
    const auto found = std::find_if(commands_.begin(), commands_.end(), same);
    if (!command) {
        if (found != commands_.end()) commands_.erase(found);
    } else if (found != commands_.end()) {
        found->second = std::move(command);
    } else {
        commands_.emplace_back(caption, std::move(command));
    }
}

void GridMenu::ShowAtCurrentCell() {
    view_.scrollTo(view_.currentIndex());
    Show(view_.visualRect(view_.currentIndex()).center());
}

// A command while it is up, like a dialog: nothing else starts meanwhile. The chosen item is
// acted on once the menu has closed, so that a dialog of the paste stands on its own; chosen by
// the mouse, the keyboard or an assistive technology's press on the item alike. Without a parent
// it is a child of the application, where assistive technology finds it (MenuAccessible).
void GridMenu::Show(QPoint at) {
    QMenu menu;
    // For the window system it stays the popup of the grid's window, as a child menu would be.
    menu.winId();
    menu.windowHandle()->setTransientParent(view_.window()->windowHandle());
    const QAction* copy = menu.addAction(CopyCaption);
    const QAction* paste = cells_.Editable() ? menu.addAction(PasteCaption) : nullptr;
    if (!commands_.empty()) menu.addSeparator();
    std::vector<std::pair<const QAction*, TNotifyEvent>> items;
    for (const auto& [caption, command] : commands_)
        items.emplace_back(menu.addAction(caption), command);
    const QAction* chosen = nullptr;
    QObject::connect(&menu, &QMenu::triggered, [&](const QAction* action) {
        chosen = action;
        menu.close();
    });
    // The first item is chosen as the menu opens, so that a screen reader says what is there.
    QMetaObject::invokeMethod(
        &menu, [&menu] { menu.setActiveAction(menu.actions().front()); }, Qt::QueuedConnection);
    if (!RunCommand([&] { menu.exec(view_.viewport()->mapToGlobal(at)); }) || chosen == nullptr)
        return;
    if (chosen == copy) clipboard_.CopySelection();
    if (chosen == paste) clipboard_.Paste();
    for (const auto& [action, command] : items)
        if (chosen == action) RunCommand(command);
}
