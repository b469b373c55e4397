// Qt's application for a program that has none, as jacobi-solve, so that it can lay out and draw
// a report: made for the guard's life, on Qt's offscreen platform unless the environment names
// another, so that no display is needed.
#pragma once

#include <memory>

class TGuiWithoutDisplay {
  public:
    TGuiWithoutDisplay();
    ~TGuiWithoutDisplay();
    TGuiWithoutDisplay(const TGuiWithoutDisplay&) = delete;
    TGuiWithoutDisplay& operator=(const TGuiWithoutDisplay&) = delete;

  private:
    struct TApplication;
    std::unique_ptr<TApplication> application_;
};
