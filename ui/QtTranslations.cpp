/*
 * Holds Qt's translation for the system locale installed for the object's lifetime.
 */
#include "ui/QtTranslations.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

TQtTranslations::TQtTranslations() : translator_(std::make_unique<QTranslator>()) {
    // Installed only if the load succeeds; loaded_ is true only when both did.
    loaded_ = translator_->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
              QCoreApplication::installTranslator(translator_.get());
}

TQtTranslations::~TQtTranslations() {
    // Removed here, before the member's destruction deletes the translator.
    if (loaded_) QCoreApplication::removeTranslator(translator_.get());
}
