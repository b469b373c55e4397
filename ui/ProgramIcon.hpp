// The icon every window of the program shows in its title bar and the task switcher.
#pragma once

#include <QIcon>
#include <QString>

// The icon the installed icon theme holds under appId, so that a theme may restyle it; where
// none is installed, as when the program runs from its build tree, the bitmaps built into the
// program under :/icons (the program_icon library).
QIcon ProgramIcon(const QString& appId);
