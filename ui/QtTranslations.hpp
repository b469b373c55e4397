// Qt's own texts (the file dialogs and their questions, the command line's help) in the user's
// language, from the translations Qt is installed with (qtbase_ru.qm). The program's own texts,
// the stock ones it has always shown in English included (OK, Close, the error texts), are not
// Qt's and stay as they are.
#pragma once

#include <memory>

class QTranslator;

class TQtTranslations {
  public:
    // Installed for as long as this lives; nothing when Qt has no translation for the language.
    TQtTranslations();
    ~TQtTranslations();
    TQtTranslations(const TQtTranslations&) = delete;
    TQtTranslations& operator=(const TQtTranslations&) = delete;

    bool Loaded() const { return loaded_; }

  private:
    std::unique_ptr<QTranslator> translator_;
    bool loaded_ = false;
};
