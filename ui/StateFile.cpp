#include "ui/StateFile.hpp"

#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>

#include "files/FileErrorTexts.hpp"
#include "files/FileReplacement.hpp"
#include "files/OwnFile.hpp"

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

// Each folder on the way made readable by its owner alone; one already there is left as it is.
void MakeFolders(const QString& path) {
    const QString folder = QFileInfo(path).path();
    if (QFileInfo(folder).isDir()) return;
    MakeFolders(folder);
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        throw EFileWrite(FileErrorText(errno));
}

}  // namespace

std::string StateFolder() {
    return Folder().toStdString();
}

void ReplaceStateFile(const std::string& name, const std::string& bytes) {
    const QString path = PathOf(name);
    MakeFolders(path);
    ReplaceFile(QFile::encodeName(path).toStdString(), bytes, TAccess::OwnerOnly);
}

bool WriteStateFile(const std::string& name, const std::string& bytes) {
    try {
        ReplaceStateFile(name, bytes);
        return true;
    } catch (const EFileWrite&) {
        return false;
    }
}

std::optional<std::string> ReadStateFile(const std::string& name) {
    return ReadOwnFile(QFile::encodeName(PathOf(name)).toStdString());
}

std::string StateFileTime(const std::string& name) {
    return QFileInfo(PathOf(name))
        .lastModified()
        .toString(QStringLiteral("dd.MM.yyyy HH:mm"))
        .toStdString();
}
