// What the table of iterations shows, as texts: no Qt, so that the window layer can fill it.
#pragma once

#include <functional>
#include <string>
#include <vector>

// A long run has a thousand rows of fifty values and a screen shows a few dozen, so the cells
// are written only when they are asked for.
struct TIterationSheet {
    std::vector<std::string> Header;
    int Rows = 0;
    // The text of a cell under the header, in the solution grid's form or with every digit.
    std::function<std::string(int row, int column, bool everyDigit)> Cell;
    // A row that stands for sweeps left out: its text lies in its second cell and runs across
    // the row. -1 for none.
    int GapRow = -1;
    // How the solve ended, in a line.
    std::string Caption;
};
