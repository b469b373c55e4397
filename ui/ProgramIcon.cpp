#include "ui/ProgramIcon.hpp"

#include <QDirIterator>

namespace {

// Every size rendered from the icon's drawing at build time.
QIcon BuiltInIcon() {
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
    while (sizes.hasNext()) icon.addFile(sizes.next());
    return icon;
}

}  // namespace

QIcon ProgramIcon(const QString& appId) {
    return QIcon::fromTheme(appId, BuiltInIcon());
}
