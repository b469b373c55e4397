// The close box of a window that a dialog blocks. Qt drops the window system's close request
// for such a window; the program honours it as it honours Close under a dialog.
#pragma once

class QWidget;

// On X11, from now on for the window's life: its close box under a dialog closes it, through
// its own close event. Elsewhere nothing changes.
void HonourCloseBoxUnderDialogs(QWidget& window);
