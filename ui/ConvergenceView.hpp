// Between the program and the convergence window's module, which brings Qt Charts with it and
// is therefore loaded only when the window is first asked for.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QTextDocument;
class QWidget;
struct TConvergencePlot;
struct TConvergenceReport;

// What the window offers that the program carries out, each run as a command.
struct TConvergenceCommands {
    std::function<void()> Report, SaveReport, Help;
};

// The window the module makes: a top-level widget that deletes with its view.
class TConvergenceView {
  public:
    virtual ~TConvergenceView() = default;
    virtual QWidget& Window() = 0;
    virtual void Fill(const TConvergenceReport& report) = 0;
    virtual void SetCommands(const TConvergenceCommands& commands) = 0;
    // The owner's controls the window is about, most important first, which it covers last.
    virtual void KeepClearOf(const std::vector<QWidget*>& controls) = 0;
    // The report laid out (see ReportDocument), in the print preview.
    virtual void PreviewReport(const QTextDocument& report) = 0;
};

// The module's one entry point, looked up by name; the window stands beside `owner`.
using TNewConvergenceView = TConvergenceView* (*)(QWidget& owner);
inline constexpr char NewConvergenceViewName[] = "JacobiNewConvergenceView";
