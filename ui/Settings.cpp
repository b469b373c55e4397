#include "ui/Settings.hpp"

#include <QSettings>
#include <QVariantList>

namespace {

QSettings Kept() {
    return QSettings(QStringLiteral("Jacobi"), QStringLiteral("Jacobi"));
}

}  // namespace

std::vector<std::string> ReadSettingList(const std::string& key) {
    std::vector<std::string> values;
    for (const QVariant& value : Kept().value(QString::fromStdString(key)).toList())
        values.push_back(value.toByteArray().toStdString());
    return values;
}

void WriteSettingList(const std::string& key, const std::vector<std::string>& values) {
    QVariantList kept;
    for (const std::string& value : values) kept.append(QByteArray::fromStdString(value));
    Kept().setValue(QString::fromStdString(key), kept);
}
