#include "ui/FileDialogs.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

#include "ui/AccessibleRole.hpp"
#include "ui/HandlerScope.hpp"

namespace {

TFilePresenter filePresenter;
QString lastFolder;  // of the last file chosen, opened or saved

// Until a file has been: the user's documents, or the home folder where there are none (the
// dialog would take a missing folder's name for the file's).
QString StartFolder() {
    if (!lastFolder.isEmpty()) return lastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

const QString SystemFilter = QStringLiteral("Системы уравнений (*.tsv *.csv);;Все файлы (*)");
const QString SaveFilter = QStringLiteral("Системы уравнений (*.tsv);;Все файлы (*)");
const QString ReportFilter = QStringLiteral("Документы PDF (*.pdf);;Все файлы (*)");

QString Title(TFileDialogKind kind) {
    switch (kind) {
        case TFileDialogKind::Open:
            return QStringLiteral("Открыть систему");
        case TFileDialogKind::Save:
            return QStringLiteral("Сохранить систему");
        case TFileDialogKind::Report:
            return QStringLiteral("Сохранить отчёт в PDF");
    }
    return {};
}

// File names are bytes, which need not be UTF-8 (a file dropped or named on the command line):
// Qt holds them as text, and a name it cannot decode comes back as the suggested one only.
std::string Run(TFileDialogKind kind, const std::string& suggested) {
    InstallAccessibleFactory();  // Qt's fields read whole
    const bool open = kind == TFileDialogKind::Open;
    const QString start = suggested.empty() ? StartFolder() : QFile::decodeName(suggested.c_str());
    const bool report = kind == TFileDialogKind::Report;
    QFileDialog dialog(QApplication::activeWindow(), Title(kind), start,
                       open     ? SystemFilter
                       : report ? ReportFilter
                                : SaveFilter);
    // The same dialog on every desktop, and one a test can drive.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The program's own extension, which the desktop opens with it; .tsv stays the spreadsheet's.
    if (!open)
        dialog.setDefaultSuffix(report ? QStringLiteral("pdf") : QStringLiteral("jacobi.tsv"));
    // A close asked for meanwhile cancels the dialog, its overwrite question too (HandlerScope).
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty() || CloseRequested())
        return {};
    const QString chosen = dialog.selectedFiles().front();
    lastFolder = QFileInfo(chosen).absolutePath();
    if (!suggested.empty() && chosen == start) return suggested;
    return QFile::encodeName(chosen).toStdString();
}

std::string Ask(TFileDialogKind kind, const std::string& suggested) {
    if (CloseRequested()) return {};
    return filePresenter ? filePresenter(kind, suggested) : Run(kind, suggested);
}

}  // namespace

std::string AskOpenFileName() {
    return Ask(TFileDialogKind::Open, {});
}

std::string AskSaveFileName(const std::string& suggested) {
    return Ask(TFileDialogKind::Save, suggested);
}

std::string AskReportFileName(const std::string& suggested) {
    return Ask(TFileDialogKind::Report, suggested);
}

void StartFileDialogsBeside(const std::string& file) {
    lastFolder = QFileInfo(QFile::decodeName(file.c_str())).absolutePath();
}

TFilePresenter SetFilePresenter(TFilePresenter presenter) {
    return std::exchange(filePresenter, std::move(presenter));
}
