// TConvergenceWindow's side in the program: the module is loaded on the first Show and stays
// loaded, since its windows live as long as the form.
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QWidget>
#include <stdexcept>

#include "ui/Application.hpp"
#include "ui/ConvergenceView.hpp"
#include "ui/ConvergenceWindow.hpp"
#include "ui/PrintedReport.hpp"
#include "ui/TControl.hpp"
#include "ui/TForm.hpp"

namespace {

// Joined to the library's own reason by a carriage return, which starts a new line in the message
// dialogs.
const std::string NotLoaded = "Не удалось загрузить окно графика сходимости";

// Returned by reference so that SetModuleFolder can overwrite it. The default is worked out on the
// first call, when applicationDirPath() needs the application object to exist.
std::string& ModuleFolder() {
    static std::string folder = QDir(QCoreApplication::applicationDirPath())
                                    .filePath(QStringLiteral(JACOBI_MODULE_FOLDER_FROM_PROGRAM))
                                    .toStdString();
    return folder;
}

// Loading a module already loaded only finds it again.
TNewConvergenceView LoadedFactory() {
    const QString path = QDir(QString::fromStdString(ModuleFolder()))
                             .filePath(QStringLiteral(JACOBI_CONVERGENCE_MODULE));
    QLibrary module(path);
    // Every symbol now: one the program lacks fails here, not when the window first draws.
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    // resolve() loads the module if need be and gives null for a failed load as for a missing
    // name, so one check covers both. The pointer stays good after the local QLibrary goes, since
    // its destructor does not unload.
    const auto factory =
        reinterpret_cast<TNewConvergenceView>(module.resolve(NewConvergenceViewName));
    if (factory == nullptr)
        throw std::runtime_error(NotLoaded + '\r' + module.errorString().toStdString());
    return factory;
}

}  // namespace

TConvergenceWindow::TConvergenceWindow(TForm& owner) : owner_(owner) {}

TConvergenceWindow::~TConvergenceWindow() = default;

void TConvergenceWindow::SetModuleFolder(const std::string& folder) {
    ModuleFolder() = folder;
}

TConvergenceView& TConvergenceWindow::View() {
    if (view_) return *view_;
    // If loading throws, view_ stays empty and the next call tries again.
    view_.reset(LoadedFactory()(*owner_.Handle()));
    // Each command refers to the member, not to a copy, so a handler assigned after the view is
    // made still runs; an empty one does nothing.
    const auto command = [](const TNotifyEvent& event) {
        return [&event] {
            if (event) RunCommand(event);
        };
    };
    view_->SetCommands({command(OnReport), command(OnSaveReport), command(OnHelp)});
    // Read once, as the view is made: KeepClearOf counts only before the first Show or
    // PreviewReport.
    std::vector<QWidget*> kept;
    for (TControl* control : keptClear_) kept.push_back(control->Handle());
    view_->KeepClearOf(kept);
    return *view_;
}

void TConvergenceWindow::Show(const TConvergenceReport& report) {
    QWidget& window = View().Window();
    view_->Fill(report);
    // Clears the minimized bit alone, so a maximized window comes back maximized.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

void TConvergenceWindow::Update(const TConvergenceReport& report) {
    // False while there is no view, so an update never loads the module.
    if (Visible()) view_->Fill(report);
}

void TConvergenceWindow::PreviewReport(const TPrintedReport& report) {
    View().PreviewReport(report.Document());
}

void TConvergenceWindow::KeepClearOf(std::vector<TControl*> controls) {
    keptClear_ = std::move(controls);
}

bool TConvergenceWindow::Visible() const {
    return view_ && view_->Window().isVisible();
}
