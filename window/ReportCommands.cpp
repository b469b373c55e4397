// The window's commands on the report of the last solve: the print preview and a PDF file.
#include <string>

#include "platform/DecimalSeparator.hpp"
#include "ui/Dialogs.hpp"
#include "ui/FileDialogs.hpp"
#include "window/SolveReport.hpp"
#include "window/Unit1.hpp"

namespace {

const std::string ReportItem = "Отчёт…";
const std::string SaveReportItem = "Сохранить отчёт в PDF…";
const std::string NothingToReport = "Отчёт составляется после решения системы.";

// The system's file with .pdf in place of its extension; the folder of the last file chosen
// when the system has none.
std::string ReportFileName(const std::string& systemFile) {
    if (systemFile.empty()) return {};
    const std::size_t slash = systemFile.rfind('/');
    const std::size_t dot = systemFile.rfind('.');
    const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (extension ? systemFile.substr(0, dot) : systemFile) + ".pdf";
}

}  // namespace

void TForm1::OfferReportCommands() {
    SetShortcut("Ctrl+P", [this] { ReportItemClick(); });
    ConvergenceWindow.OnReport = [this] { ReportItemClick(); };
    ConvergenceWindow.OnSaveReport = [this] { SaveReportItemClick(); };
}

// After the solve's other commands on the solution grid's menu, help last, in the same order
// every time.
void TForm1::OfferSolvedReport() {
    StringGrid3.SetMenuCommand(ReportItem, {});
    StringGrid3.SetMenuCommand(SaveReportItem, {});
    StringGrid3.SetMenuCommand(ReportItem, [this] { ReportItemClick(); });
    StringGrid3.SetMenuCommand(SaveReportItem, [this] { SaveReportItemClick(); });
    PutHelpLast();
}

std::string TForm1::ReportPage() const {
    return SolveReport(solved_, convergence_, document_.FileName, TodayText(), DecimalSeparator());
}

void TForm1::ReportItemClick() {
    if (!solved_.Table) {
        ShowMessage(NothingToReport);
        return;
    }
    ConvergenceWindow.PreviewReport(ReportPage(), convergence_.Plot);
}

void TForm1::SaveReportItemClick() {
    if (!solved_.Table) {
        ShowMessage(NothingToReport);
        return;
    }
    const std::string path = AskReportFileName(ReportFileName(document_.FileName));
    if (!path.empty()) ConvergenceWindow.WriteReport(ReportPage(), convergence_.Plot, path);
}
