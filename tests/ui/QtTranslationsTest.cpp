/*
 * Loads Qt's translations, then opens a file dialog and a message box and reads their buttons,
 * along with a button caption and two error texts. Both dialogs block their caller, so a watcher
 * is set up before each one to record it and close it.
 */
#include <QFileDialog>
#include <filesystem>

#include "platform/Convert.hpp"
#include "platform/Float80.hpp"
#include "tests/ui/ModalWatcher.hpp"
#include "ui/Dialogs.hpp"
#include "ui/FileDialogs.hpp"
#include "ui/QtTranslations.hpp"
#include "ui/TBitBtn.hpp"

// With Qt's Russian translations loaded (the tests run in the Russian locale), Qt's own dialogs
// speak Russian while the stock texts the program has always shown in English stay English.
namespace {

TEST(QtTranslations, TranslateTheFileDialogButLeaveTheStockTextsEnglish) {
    // Kept alive to the end of the test, so that everything below is checked with the translations
    // in place.
    const TQtTranslations translations;
    ASSERT_TRUE(translations.Loaded());

    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    // The file itself is never created; only its folder matters, as the place where the dialog
    // must open.
    StartFileDialogsBeside((folder / "system.tsv").string());
    QString shownFolder;
    ModalWatcher fileDialog([&](QWidget* dialog) {
        shownFolder = static_cast<QFileDialog*>(dialog)->directory().absolutePath();
        static_cast<QFileDialog*>(dialog)->reject();
    });
    // The watcher rejects the dialog, and a rejected dialog yields an empty name.
    EXPECT_EQ(AskOpenFileName(), "");
    ASSERT_TRUE(fileDialog.seen);
    EXPECT_TRUE(fileDialog.seen->buttons.contains(QStringLiteral("&Открыть")))
        << fileDialog.seen->buttons.join('|').toStdString();
    EXPECT_TRUE(fileDialog.seen->buttons.contains(QStringLiteral("Отмена")));
    EXPECT_EQ(shownFolder.toStdString(), folder.string());

    ModalWatcher message(PressKey(Qt::Key_Escape));
    ShowMessage("Сообщение");
    ASSERT_TRUE(message.seen);
    EXPECT_EQ(message.seen->buttons, QStringList{QStringLiteral("OK")});
    QWidget form;
    const TBitBtn close(&form);
    EXPECT_EQ(static_cast<QPushButton*>(close.Handle())->text(), QStringLiteral("&Close"));
    // Error texts are stock texts too and must stay English, as in a Russian session.
    try {
        TextToReal("x", ',');
        ADD_FAILURE() << "no conversion error";
    } catch (const ConvertError& error) {
        EXPECT_STREQ(error.what(), "'x' is not a valid floating point value");
    }
    EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
}

}  // namespace
