#include "ui/grid/GridMenu.hpp"

#include <QAbstractItemView>
#include <QMenu>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "ui/Application.hpp"
#include "ui/grid/GridClipboard.hpp"
#include "ui/grid/GridModel.hpp"
#include "ui/grid/MenuAccessible.hpp"

namespace {

const QString CopyCaption = QStringLiteral("Копировать");
const QString PasteCaption = QStringLiteral("Вставить");

// As the program loads, before anything can ask for the application's accessible.
const bool menusAccessible = (ShowMenusToAssistiveTechnology(), true);

// The keys beside the caption work in the grid and the window already; the menu's own copy of
// them chooses the item while the menu is up.
QAction* AddItem(QMenu& menu, const QString& caption, const QString& keys) {
    QAction* action = menu.addAction(caption);
    if (!keys.isEmpty()) {
        action->setShortcut(QKeySequence(keys));
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
    }
    return action;
}

using Chosen = std::vector<std::pair<const QAction*, TNotifyEvent>>;

void AddItems(QMenu& menu, const std::vector<TMenuItem>& items, Chosen& commands) {
    for (const TMenuItem& item : items) {
        const QString caption = QString::fromStdString(item.Caption);
        if (!item.Items.empty()) {
            QMenu* submenu = menu.addMenu(caption);
            submenu->setEnabled(item.Enabled);
            AddItems(*submenu, item.Items, commands);
            continue;
        }
        QAction* action = AddItem(menu, caption, QString::fromStdString(item.Keys));
        action->setEnabled(item.Enabled && item.Command);
        commands.emplace_back(action, item.Command);
    }
}

}  // namespace

GridMenu::GridMenu(QAbstractItemView& view, const GridModel& cells, GridClipboard& clipboard)
    : view_(view), cells_(cells), clipboard_(clipboard) {}

void GridMenu::SetCommand(const QString& caption, TNotifyEvent command) {
    if (command) {
        SetItem({caption.toStdString(), std::move(command), {}, true, {}});
        return;
    }
    const auto same = [&caption](const TMenuItem& item) {
        return item.Caption == caption.toStdString();
    };
    items_.erase(std::remove_if(items_.begin(), items_.end(), same), items_.end());
}

void GridMenu::SetItem(const TMenuItem& item) {
    const auto same = [&item](const TMenuItem& kept) { return kept.Caption == item.Caption; };
    const auto found = std::find_if(items_.begin(), items_.end(), same);
    if (found != items_.end()) {
        *found = item;
        return;
    }
    const int rank = Rank(item.Caption);
    items_.insert(std::find_if(items_.begin(), items_.end(),
                               [&](const TMenuItem& kept) { return Rank(kept.Caption) > rank; }),
                  item);
}

void GridMenu::SetOrder(std::vector<std::string> captions) {
    order_ = std::move(captions);
    std::stable_sort(items_.begin(), items_.end(), [this](const TMenuItem& a, const TMenuItem& b) {
        return Rank(a.Caption) < Rank(b.Caption);
    });
}

int GridMenu::Rank(const std::string& caption) const {
    const auto found = std::find(order_.begin(), order_.end(), caption);
    return found == order_.end() ? -1 : int(found - order_.begin());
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
    // In an editable grid Ctrl+C reaches the key press handler as a character, which may refuse
    // it; Ctrl+Insert always copies.
    const QAction* copy =
        AddItem(menu, CopyCaption,
                cells_.Editable() ? QStringLiteral("Ctrl+Ins") : QStringLiteral("Ctrl+C"));
    const QAction* paste =
        cells_.Editable() ? AddItem(menu, PasteCaption, QStringLiteral("Shift+Ins")) : nullptr;
    if (!items_.empty()) menu.addSeparator();
    Chosen items;
    AddItems(menu, items_, items);
    const QAction* chosen = nullptr;
    // A submenu's item is told by the submenu, and by the menu only when chosen through it.
    QList<QMenu*> menus = menu.findChildren<QMenu*>();
    menus << &menu;
    for (QMenu* each : menus)
        QObject::connect(each, &QMenu::triggered, &menu, [&](const QAction* action) {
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
