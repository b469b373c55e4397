#include "ui/FileDialogs.hpp"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <utility>

namespace {

TFilePresenter filePresenter;
QString lastFolder = QDir::homePath();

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

std::string Run(TFileDialogKind kind, const std::string& suggested) {
    const bool open = kind == TFileDialogKind::Open;
    const QString start = suggested.empty() ? lastFolder : QString::fromStdString(suggested);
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
    if (!open) dialog.setDefaultSuffix(report ? QStringLiteral("pdf") : QStringLiteral("tsv"));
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

std::string AskReportFileName(const std::string& suggested) {
    return filePresenter ? filePresenter(TFileDialogKind::Report, suggested)
                         : Run(TFileDialogKind::Report, suggested);
}

TFilePresenter SetFilePresenter(TFilePresenter presenter) {
    return std::exchange(filePresenter, std::move(presenter));
}
