// Popup menus where assistive technology looks for them.
#pragma once

// Qt leaves popups out of the application's accessible windows, so a screen reader's client
// could neither find a context menu nor press its items. From this call on, the menu that is
// up (one made without a parent widget) stands as the application's last window, and pressing
// one of its items chooses it. Call it before anything asks for the application's accessible,
// which is made once.
void ShowMenusToAssistiveTechnology();
