// What the program tells assistive technology, recorded as a screen reader would receive it:
// each event with what its object said at that moment.
#pragma once

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QString>
#include <vector>

#include "ui/grid/GridAccessible.hpp"

struct TAccessibleNotice {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    int row = -1;  // a table cell's place in its table, else -1
    int col = -1;
    bool told = true;  // screen readers hear of it (the grid keeps back some of its editors' news)
};

// While it lives, accessibility is on as when a screen reader listens, and every event is
// recorded instead of going to the platform. Qt tells of nothing while no one listens.
class AccessibleEvents {
  public:
    AccessibleEvents() : previous_(QAccessible::installUpdateHandler(Record)) {
        seen_.clear();
        Platform()->setActive(true);
    }
    ~AccessibleEvents() {
        Platform()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
    }
    AccessibleEvents(const AccessibleEvents&) = delete;
    AccessibleEvents& operator=(const AccessibleEvents&) = delete;

    const std::vector<TAccessibleNotice>& Seen() const { return seen_; }
    void Clear() { seen_.clear(); }
    // The notices of one kind, in order.
    std::vector<TAccessibleNotice> Of(QAccessible::Event type) const {
        std::vector<TAccessibleNotice> found;
        for (const TAccessibleNotice& notice : seen_)
            if (notice.type == type) found.push_back(notice);
        return found;
    }

  private:
    static QPlatformAccessibility* Platform() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }

    static void Record(QAccessibleEvent* event) {
        TAccessibleNotice notice{event->type(), QAccessible::NoRole, {}};
        notice.told = TellsScreenReaders(*event);
        if (QAccessibleInterface* object = event->accessibleInterface()) {
            notice.role = object->role();
            notice.name = object->text(QAccessible::Name);
            if (QAccessibleTableCellInterface* cell = object->tableCellInterface()) {
                notice.row = cell->rowIndex();
                notice.col = cell->columnIndex();
            }
        }
        seen_.push_back(notice);
    }

    static inline std::vector<TAccessibleNotice> seen_;
    QAccessible::UpdateHandler previous_;
};
