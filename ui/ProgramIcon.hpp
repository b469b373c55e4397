// The icon every window of the program shows in its title bar and the task switcher.
#pragma once

#include <QIcon>
#include <QString>

class QWidget;

// The icon the installed icon theme holds under appId, so that a theme may restyle it; where
// none is installed, as when the program runs from its build tree, the bitmaps built into the
// program under :/icons (the program_icon library).
QIcon ProgramIcon(const QString& appId);

// Makes ProgramIcon the icon of every window once `window` has drawn for the first time. Making
// it decodes every size, which the first sight of the window need not wait for.
void SetProgramIconAfterFirstPaint(QWidget& window, const QString& appId);
