#include "ui/FileDialogs.hpp"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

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

std::string Run(TFileDialogKind kind, const std::string& suggested) {
    const bool open = kind == TFileDialogKind::Open;
    const QString start = suggested.empty() ? StartFolder() : QString::fromStdString(suggested);
    QFileDialog dialog(
        QApplication::activeWindow(),
        open ? QStringLiteral("Открыть систему") : QStringLiteral("Сохранить систему"), start,
        open ? SystemFilter : SaveFilter);
    // The same dialog on every desktop, and one a test can drive.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The program's own extension, which the desktop opens with it; .tsv stays the spreadsheet's.
    if (!open) dialog.setDefaultSuffix(QStringLiteral("jacobi.tsv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString chosen = dialog.selectedFiles().front();
    lastFolder = QFileInfo(chosen).absolutePath();
    return chosen.toStdString();
}

}  // namespace

std::string AskOpenFileName() {
    return filePresenter ? filePresenter(TFileDialogKind::Open, {})
                         : Run(TFileDialogKind::Open, {});
}

std::string AskSaveFileName(const std::string& suggested) {
    return filePresenter ? filePresenter(TFileDialogKind::Save, suggested)
                         : Run(TFileDialogKind::Save, suggested);
}

void StartFileDialogsBeside(const std::string& file) {
    lastFolder = QFileInfo(QString::fromStdString(file)).absolutePath();
}

TFilePresenter SetFilePresenter(TFilePresenter presenter) {
    return std::exchange(filePresenter, std::move(presenter));
}
