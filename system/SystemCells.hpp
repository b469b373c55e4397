// A system as the window holds it, every text byte for byte, as one value: the order and the
// order field, the precision, and each cell of A and B up to MaxOrder (hidden ones too, since a
// larger order shows them again). What a block change rewrites and what closing keeps.
#pragma once

#include <string>
#include <vector>

#include "solver/SimpleIt.hpp"
#include "system/SystemTexts.hpp"

struct TSystemCells {
    int Order = 0;
    std::string OrderField;
    std::string Precision;
    std::vector<std::string> A = std::vector<std::string>(MaxOrder * MaxOrder);
    std::vector<std::string> B = std::vector<std::string>(MaxOrder);

    // Indexed from 1, as in the equations.
    std::string& At(int i, int j) { return A[(i - 1) * MaxOrder + (j - 1)]; }
    const std::string& At(int i, int j) const { return A[(i - 1) * MaxOrder + (j - 1)]; }

    bool operator==(const TSystemCells&) const = default;
};

// The system alone, every other cell empty; the order field shows the order.
TSystemCells CellsOf(const TSystemTexts& texts);

// The texts of A and B up to the order, and the precision: what a system file holds.
TSystemTexts TextsOf(const TSystemCells& cells);
