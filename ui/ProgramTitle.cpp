/*
 * Makes a title out of an executable's path by working on its text alone.
 */
#include "ui/ProgramTitle.hpp"

#include <QCoreApplication>
#include <QString>

std::string TitleFromExecutablePath(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // With no full stop, find gives npos and the whole name stays; ".jacobi" gives an empty title.
    name = name.substr(0, name.find('.'));
    // Whole code points, so that lowering never splits a surrogate pair.
    const QList<uint> letters = QString::fromUtf8(name.data(), std::ssize(name)).toUcs4();
    QString title;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        const char32_t letter = i == 0 ? letters[i] : QChar::toLower(letters[i]);
        title += QString::fromUcs4(&letter, 1);
    }
    return title.toStdString();
}

std::string ProgramTitle() {
    return TitleFromExecutablePath(QCoreApplication::applicationFilePath().toStdString());
}
