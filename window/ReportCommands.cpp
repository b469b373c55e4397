/*
 * Turns the last solve into a printed report, for preview or as a PDF. Both commands refuse while
 * there is no solved table, then get the author's lines, and lay the report out under a progress
 * watch through LaidOutReport. The solve and its convergence are held by reference and read when a
 * command runs, so each report shows their state at that moment.
 */
#include "window/ReportCommands.hpp"

#include "platform/Convert.hpp"
#include "platform/DecimalSeparator.hpp"
#include "ui/Dialogs.hpp"
#include "ui/FileDialogs.hpp"
#include "ui/HandlerScope.hpp"
#include "ui/ProgressWatch.hpp"
#include "ui/TForm.hpp"
#include "ui/TStringGrid.hpp"
#include "window/ReportAuthor.hpp"
#include "window/SystemDocument.hpp"

namespace {

const std::string ReportKeys = "Ctrl+P";
const std::string NothingToReport = "Отчёт составляется после решения системы.";
const std::string MakingReport = "Составляется отчёт. Остановить: Отмена или Escape.";
const std::string ReportStep = "Составляется отчёт";

const std::string AuthorPrompt =
    "Строки отчёта о том, кто его сдаёт; пустая строка не печатается. Они сохранятся для "
    "следующих отчётов; изменить их можно командой «Данные для отчёта…» в меню решения.";
const std::vector<std::string> AuthorLabels{"Студент:", "Группа:", "Вариант:"};

// Nothing when the dialog gives no answer, which the callers tell apart from three lines left
// empty. The order of the labels must match that of the fields here and in the result.
std::optional<TReportAuthor> AskAuthor(const TReportAuthor& initial) {
    const std::optional<std::vector<std::string>> lines =
        AskLines(AuthorPrompt, AuthorLabels, {initial.Name, initial.Group, initial.Variant});
    if (!lines || lines->size() != 3) return std::nullopt;
    return TReportAuthor{(*lines)[0], (*lines)[1], (*lines)[2]};
}

// Page 0 stands for the layout step, before there are pages to count.
std::string PageText(int page, int pages) {
    if (page == 0) return "Разметка страниц";
    return "Страница " + IntToText(page) + " из " + IntToText(pages);
}

// The system's name with .pdf in place of its extension, and of the program's own .jacobi.tsv
// whole; the folder of the last file chosen when the system has none.
std::string ReportFileName(const std::string& systemFile) {
    if (systemFile.empty()) return {};
    const std::size_t slash = systemFile.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = systemFile;
    // The extension taken off, if the name has one after its first character.
    const auto takeExtension = [&name, nameStart] {
        const std::size_t dot = name.rfind('.');
        // A dot at or before the name's start is no extension: "/a.b/system" keeps its folder
        // whole, and ".system" its name.
        if (dot == std::string::npos || dot <= nameStart) return std::string();
        std::string extension = name.substr(dot);
        name.resize(dot);
        return extension;
    };
    // The first call takes off any extension, not only ".tsv": "x.txt" gives "x.pdf".
    // "x.jacobi.tsv" loses ".tsv", then ".jacobi", and gives "x.pdf" too.
    if (takeExtension() == ".tsv" && name.ends_with(".jacobi")) takeExtension();
    return name + ".pdf";
}

}  // namespace

// Only references are stored, so everything passed here must outlive this object.
TReportCommands::TReportCommands(TForm& form, TConvergenceWindow& window, TStringGrid& solutionGrid,
                                 const TSystemDocument& document, const TSolvedSystem& solved,
                                 const TConvergenceReport& convergence)
    : form_(form),
      window_(window),
      solutionGrid_(solutionGrid),
      document_(document),
      solved_(solved),
      convergence_(convergence) {}

// The handlers capture `this`, so the object must stay in place for as long as the form and the
// window can call them.
void TReportCommands::OfferReportCommands() {
    form_.SetShortcut(ReportKeys, [this] { ReportItemClick(); });
    window_.OnReport = [this] { ReportItemClick(); };
    window_.OnSaveReport = [this] { SaveReportItemClick(); };
}

void TReportCommands::OfferSolvedReport() {
    solutionGrid_.SetMenuItem({ReportItem, [this] { ReportItemClick(); }, ReportKeys, true, {}});
    solutionGrid_.SetMenuCommand(SaveReportItem, [this] { SaveReportItemClick(); });
    solutionGrid_.SetMenuCommand(AuthorItem, [this] { AuthorItemClick(); });
}

// The name recorded with the solve wins; without one, the document's present file is used.
std::string TReportCommands::SolvedFileName() const {
    return solved_.FileName.value_or(document_.File().FileName);
}

// Despite being const it may open a dialog and write the settings. The report goes on with empty
// lines when the user declines.
TReportAuthor TReportCommands::Author() const {
    if (const std::optional<TReportAuthor> kept = KeptReportAuthorLines()) return *kept;
    const std::optional<TReportAuthor> answer = AskAuthor({});
    // Declined, it is not asked again; a close of the window meanwhile answered nothing.
    if (!CloseRequested()) KeepReportAuthor(answer.value_or(TReportAuthor{}));
    return answer.value_or(TReportAuthor{});
}

void TReportCommands::AuthorItemClick() {
    // Cancelling leaves the kept lines as they were, unlike the first asking in Author, which
    // stores empty ones.
    if (const std::optional<TReportAuthor> author = AskAuthor(KeptReportAuthor()))
        KeepReportAuthor(*author);
}

std::optional<TPrintedReport> TReportCommands::LaidOutReport(const TReportAuthor& author,
                                                             TProgressWatch& watch) const {
    // Each step is announced before its work starts, and a false answer from the watch ends the
    // making there.
    if (!watch.Tell(ReportStep, "Текст отчёта")) return std::nullopt;
    TPrintedReport report(SolveReport(solved_, convergence_, SolvedFileName(), TodayText(), author,
                                      DecimalSeparator()),
                          convergence_.Plot);
    if (!watch.Tell(ReportStep, PageText(0, 0))) return std::nullopt;
    // Called for its effect, the result being dropped: the pages are laid out here, while the
    // caller's watch is still up.
    report.Pages();
    return report;
}

// The progress window goes before the preview comes up.
void TReportCommands::ReportItemClick() {
    // SolveReport dereferences the table, so a report without one must not get past this point.
    if (!solved_.Table) {
        ShowMessage(NothingToReport);
        return;
    }
    // Asked before the watch is made, so that the question does not come up under the progress
    // window.
    const TReportAuthor author = Author();
    std::optional<TPrintedReport> report;
    {
        TProgressWatch watch(form_, MakingReport);
        report = LaidOutReport(author, watch);
    }
    // Empty when the user stopped the making; then no preview opens.
    if (report) window_.PreviewReport(*report);
}

void TReportCommands::SaveReportItemClick() {
    if (!solved_.Table) {
        ShowMessage(NothingToReport);
        return;
    }
    const TReportAuthor author = Author();
    // Both questions come before the watch and the layout, so that giving no file name costs no
    // work.
    const std::string path = AskReportFileName(ReportFileName(SolvedFileName()));
    if (path.empty()) return;
    TProgressWatch watch(form_, MakingReport);
    const std::optional<TPrintedReport> report = LaidOutReport(author, watch);
    // The watch outlives this call, which lets the callback hold it by reference; its answer after
    // each page goes back to WritePdf.
    if (report)
        report->WritePdf(path, [&watch](int page, int pages) {
            return watch.Tell(ReportStep, PageText(page, pages));
        });
}
