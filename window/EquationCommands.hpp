// The window's commands on the equations as a whole: put them in an order the convergence test
// passes, and make a random exercise. Each is one step that Отменить takes back.
#pragma once

#include <cstdint>
#include <functional>

#include "system/SolveSteps.hpp"
#include "system/SystemTexts.hpp"

class TBlockChanges;
class TSystemGrids;

// Steps run on the window's texts of order n; false once the user has been told why they
// stopped, and taken to the field or the column to blame.
using TReadTexts =
    std::function<bool(int n, const std::function<TSystemCheck(const TSystemReader&)>& steps)>;

class TEquationCommands {
  public:
    TEquationCommands(TSystemGrids& grids, TBlockChanges& changes, TReadTexts readTexts);

    // Переставить уравнения and Случайная система on the menus of A and B.
    void OfferEquationCommands();
    void ReorderItemClick();
    void RandomItemClick();

  private:
    TSystemGrids& grids_;
    TBlockChanges& changes_;
    TReadTexts readTexts_;
    std::uint32_t variant_ = 0;  // of the last random system, the next one proposed
};
