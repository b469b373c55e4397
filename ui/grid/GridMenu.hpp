// The grid's context menu: Copy, Paste (editable grids), then the commands of its owner.
#pragma once

#include <QPoint>
#include <QString>
#include <vector>

#include "ui/MenuItem.hpp"
#include "ui/NotifyEvent.hpp"

class GridClipboard;
class GridModel;
class QAbstractItemView;

class GridMenu {
  public:
    GridMenu(QAbstractItemView& view, const GridModel& cells, GridClipboard& clipboard);

    // A command after the clipboard's; an empty command removes the caption.
    void SetCommand(const QString& caption, TNotifyEvent command);
    // An item after the clipboard's, in the place of the one of the same caption if there is one.
    void SetItem(const TMenuItem& item);
    // At a point of the viewport; from the keyboard at the current cell.
    void Show(QPoint at);
    void ShowAtCurrentCell();

  private:
    QAbstractItemView& view_;
    const GridModel& cells_;
    GridClipboard& clipboard_;
    std::vector<TMenuItem> items_;  // in the order first set
};
