// The icon every window of the program shows in its title bar and the task switcher.
#pragma once

#include <QIcon>
#include <QString>

// The icon the installed icon theme holds under appId, so that a theme may restyle it; the one
// built into the program where none is installed, as when it runs from its build tree.
QIcon ProgramIcon(const QString& appId);
