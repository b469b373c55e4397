// A string grid as screen readers see it: a table of its data cells, with the fixed rows and
// columns as its column and row headers.
#pragma once

class GridModel;
class QAccessibleEvent;
class QAbstractItemView;
class QModelIndex;
class QString;
class QWidget;

// Makes screen readers meet every view that shows a grid (a GridGeometry) through this table. Call
// before the first grid is shown to them.
void InstallGridAccessible();

// Whether screen readers hear of the event. A cell editor without the keyboard tells nothing of
// its text, caret or selection: its text and selection are set before it takes the focus, and
// a screen reader told of them first reads a part of the value, or takes the editor for the
// focus without a word and then says nothing when the focus comes.
bool TellsScreenReaders(const QAccessibleEvent& event);

// Where a data cell stands, as a screen reader says it: the equation's row header first, then
// the column's header ("j=2, i=3"); a grid without a fixed column names the column and then the
// row's number ("B 2").
QString CellPlace(const GridModel& cells, const QModelIndex& cell);

// The keyboard is on the view or inside it (in its cell editor).
bool HasKeyboard(const QWidget& view);

// The current cell of view, which shows cells, has changed: screen readers hear of it when the
// grid has the keyboard.
void AnnounceCurrentCell(QAbstractItemView& view, const GridModel& cells);
