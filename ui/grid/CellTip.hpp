// The tooltip of a grid cell whose text does not fit in it.
#pragma once

#include <QString>

// The whole text in lines short enough for the screen, shown as it stands (no markup of its
// own). A text of more lines than a tooltip can hold shows its beginning and its end around a
// line of "…".
QString CellTip(const QString& text);
