/*
 * Keeps lists of byte strings under keys in the settings file, with QSettings working only on a
 * temporary copy. Reading and writing both begin by copying the file's bytes into a fresh
 * temporary folder. A write then changes one key there, reads the whole copy back and replaces the
 * real file with it, so the other keys are carried along.
 */
#include "ui/Settings.hpp"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariantList>
#include <stdexcept>

#include "files/FileReplacement.hpp"
#include "files/OwnFile.hpp"

namespace {

// Where QSettings would keep the program's settings under its organisation and name.
std::string SettingsPath() {
    return QFile::encodeName(
               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/Jacobi/Jacobi.conf"))
        .toStdString();
}

const std::string NoCopy = "Не удалось сделать временную копию настроек.";

// The settings file's bytes in a private folder of their own, for QSettings to read and change.
class TSettingsCopy {
  public:
    TSettingsCopy() : path_(folder_.filePath(QStringLiteral("Jacobi.conf"))) {
        const std::optional<std::string> bytes = ReadOwnFile(SettingsPath());
        QFile copy(path_);
        // With no settings file yet, an empty copy counts as whole. Otherwise the full byte count
        // must be written, and flush brings out an error that buffering would hide.
        whole_ =
            folder_.isValid() && copy.open(QIODevice::WriteOnly) &&
            (!bytes || copy.write(bytes->data(), qint64(bytes->size())) == qint64(bytes->size())) &&
            copy.flush();
    }
    // QSettings cannot be copied: the unnamed object is built straight in the caller.
    QSettings Settings() const { return QSettings(path_, QSettings::IniFormat); }
    // What QSettings left in the copy. Raises when the copy was not whole, lest a write of one
    // setting lose the others.
    std::string Bytes() const {
        QFile copy(path_);
        if (!whole_ || !copy.open(QIODevice::ReadOnly)) throw std::runtime_error(NoCopy);
        return copy.readAll().toStdString();
    }

  private:
    // Stands before path_, whose initialiser asks it for a file path: members are initialised in
    // the order declared. Its destructor removes the copy.
    QTemporaryDir folder_;
    QString path_;
    bool whole_ = false;
};

std::string NotWritten(const std::string& reason) {
    return "Не удалось записать настройки в файл «" + SettingsPath() + "».\r" + reason;
}

}  // namespace

std::vector<std::string> ReadSettingList(const std::string& key) {
    const TSettingsCopy copy;
    std::vector<std::string> values;
    // A key that is not there gives an invalid QVariant, whose list is empty.
    for (const QVariant& value : copy.Settings().value(QString::fromStdString(key)).toList())
        values.push_back(value.toByteArray().toStdString());
    return values;
}

void WriteSettingList(const std::string& key, const std::vector<std::string>& values) {
    const TSettingsCopy copy;
    {
        QVariantList kept;
        for (const std::string& value : values) kept.append(QByteArray::fromStdString(value));
        QSettings settings = copy.Settings();
        settings.setValue(QString::fromStdString(key), kept);
        // Writes the change out to the copy now, so that status() can tell of a failure and
        // Bytes() reads the new contents.
        settings.sync();
        if (settings.status() != QSettings::NoError)
            throw std::runtime_error(NotWritten("Настройки не записаны во временную копию."));
    }
    try {
        // Throws for an incomplete copy before the real file is touched.
        const std::string bytes = copy.Bytes();
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      QStringLiteral("/Jacobi"));
        ReplaceFile(SettingsPath(), bytes);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(NotWritten(error.what()));
    }
}
