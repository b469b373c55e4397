// The grid's context menu: Copy, Paste (editable grids), then the commands of its owner.
#pragma once

#include <QPoint>
#include <QString>
#include <string>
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
    // Items of these captions stand after the others, in this order, whenever each is set.
    void SetOrder(std::vector<std::string> captions);
    // At a point of the viewport; from the keyboard at the current cell.
    void Show(QPoint at);
    void ShowAtCurrentCell();

  private:
    // Its place in the order; before all of it when not named there.
    int Rank(const std::string& caption) const;

    QAbstractItemView& view_;
    const GridModel& cells_;
    GridClipboard& clipboard_;
    std::vector<TMenuItem> items_;  // by rank, then in the order first set
    std::vector<std::string> order_;
};
