#include "ui/StateFile.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Qt 6.4 has no state location of its own; this is where the freedesktop base directories put it.
QString Folder() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
               QStringLiteral("/.local/state");
    return base + QStringLiteral("/Jacobi");
}

QString PathOf(const std::string& name) {
    return Folder() + '/' + QString::fromStdString(name);
}

}  // namespace

std::string StateFolder() {
    return Folder().toStdString();
}

bool WriteStateFile(const std::string& name, const std::string& bytes) {
    if (!QDir().mkpath(Folder())) return false;
    QSaveFile file(PathOf(name));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(bytes.data(), qint64(bytes.size()));
    return file.commit();
}

std::optional<std::string> ReadStateFile(const std::string& name) {
    QFile file(PathOf(name));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll().toStdString();
}

std::string StateFileTime(const std::string& name) {
    return QFileInfo(PathOf(name))
        .lastModified()
        .toString(QStringLiteral("dd.MM.yyyy HH:mm"))
        .toStdString();
}
