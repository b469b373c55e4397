// Between the program and the convergence window's module, which brings Qt Charts with it and
// is therefore loaded only when the window is first asked for.
#pragma once

class QWidget;
struct TConvergencePlot;

// The window the module makes: a top-level widget that deletes with its view.
class TConvergenceView {
  public:
    virtual ~TConvergenceView() = default;
    virtual QWidget& Window() = 0;
    virtual void Fill(const TConvergencePlot& plot) = 0;
};

// The module's one entry point, looked up by name; the window stands beside `owner`.
using TNewConvergenceView = TConvergenceView* (*)(QWidget& owner);
inline constexpr char NewConvergenceViewName[] = "JacobiNewConvergenceView";
