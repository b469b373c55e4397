// A separate window that shows how an iteration went: the largest change of each sweep on a
// logarithmic scale with the precision as a line, and the figures of the solve as text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/ConvergenceReport.hpp"
#include "ui/NotifyEvent.hpp"

class TControl;
class TForm;
class TConvergenceView;
class TPrintedReport;

// Not modal: the form stays usable while it is open. It is made on first Show, captioned with
// what it shows and the program title, beside the form where it covers least of it; Escape or its
// close box hide it until the next Show. It goes when the form closes, and never keeps the program
// running.
// It is drawn by a module of its own, loaded on the first Show: a program that never shows it
// never loads the chart library. A module that cannot be loaded makes Show raise an error that
// says so.
class TConvergenceWindow {
  public:
    explicit TConvergenceWindow(TForm& owner);
    ~TConvergenceWindow();
    TConvergenceWindow(const TConvergenceWindow&) = delete;
    TConvergenceWindow& operator=(const TConvergenceWindow&) = delete;

    // Shows the report, bringing the window up and to the front.
    void Show(const TConvergenceReport& report);
    // Shows the report if the window is open; does nothing otherwise.
    void Update(const TConvergenceReport& report);
    bool Visible() const;
    // The form's controls the plot is about, most important first: the window covers each only
    // where no place leaves it and those before it clear.
    void KeepClearOf(std::vector<TControl*> controls);

    // The report in Qt's print preview, to print or save. The preview comes with the module, so
    // that a program that never prints never loads Qt Print Support.
    void PreviewReport(const TPrintedReport& report);

    // The window's buttons and keys for the report (Ctrl+P), the PDF and help (F1), run as
    // commands.
    TNotifyEvent OnReport;
    TNotifyEvent OnSaveReport;
    TNotifyEvent OnHelp;

    // Where the module is looked for: by default the package's private library folder, found
    // from the executable's own folder.
    static void SetModuleFolder(const std::string& folder);

  private:
    TConvergenceView& View();

    TForm& owner_;
    std::vector<TControl*> keptClear_;
    std::unique_ptr<TConvergenceView> view_;
};
