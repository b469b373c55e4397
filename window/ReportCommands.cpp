#include "window/ReportCommands.hpp"

#include "platform/DecimalSeparator.hpp"
#include "ui/Dialogs.hpp"
#include "ui/FileDialogs.hpp"
#include "ui/TForm.hpp"
#include "ui/TStringGrid.hpp"
#include "window/SystemDocument.hpp"

namespace {

const std::string ReportKeys = "Ctrl+P";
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

TReportCommands::TReportCommands(TForm& form, TConvergenceWindow& window, TStringGrid& solutionGrid,
                                 const TSystemDocument& document, const TSolvedSystem& solved,
                                 const TConvergenceReport& convergence)
    : form_(form),
      window_(window),
      solutionGrid_(solutionGrid),
      document_(document),
      solved_(solved),
      convergence_(convergence) {}

void TReportCommands::OfferReportCommands() {
    form_.SetShortcut(ReportKeys, [this] { ReportItemClick(); });
    window_.OnReport = [this] { ReportItemClick(); };
    window_.OnSaveReport = [this] { SaveReportItemClick(); };
}

void TReportCommands::OfferSolvedReport() {
    solutionGrid_.SetMenuItem({ReportItem, [this] { ReportItemClick(); }, ReportKeys, true, {}});
    solutionGrid_.SetMenuCommand(SaveReportItem, [this] { SaveReportItemClick(); });
}

std::string TReportCommands::SolvedFileName() const {
    return solved_.FileName.value_or(document_.File().FileName);
}

std::string TReportCommands::ReportPage() const {
    return SolveReport(solved_, convergence_, SolvedFileName(), TodayText(), DecimalSeparator());
}

void TReportCommands::ReportItemClick() {
    if (!solved_.Table) {
        ShowMessage(NothingToReport);
        return;
    }
    window_.PreviewReport(ReportPage(), convergence_.Plot);
}

void TReportCommands::SaveReportItemClick() {
    if (!solved_.Table) {
        ShowMessage(NothingToReport);
        return;
    }
    const std::string path = AskReportFileName(ReportFileName(SolvedFileName()));
    if (!path.empty()) window_.WriteReport(ReportPage(), convergence_.Plot, path);
}
