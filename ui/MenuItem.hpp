// An item of a context menu as its owner describes it.
#pragma once

#include <string>
#include <vector>

#include "ui/NotifyEvent.hpp"

struct TMenuItem {
    std::string Caption;
    TNotifyEvent Command;  // run like a click once the menu has closed
    std::string Keys;      // shown beside the caption, as Qt names them: "Ctrl+O"
    bool Enabled = true;
    std::vector<TMenuItem> Items;  // a submenu when not empty
};
