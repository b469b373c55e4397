#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "Application.hpp"
#include "Dialogs.hpp"
#include "ModalWatcher.hpp"
#include "ProgramTitle.hpp"
#include "TEdit.hpp"
#include "TForm.hpp"

// These tests show the real modal dialogs and dismiss them from a timer.
namespace {

QString Title() {
    return QString::fromStdString(ProgramTitle());
}

TEST(MessageDialog, ShowsTheTextOnItsLinesUnderTheProgramTitleWithoutIconAndOneOk) {
    ModalWatcher watcher(PressKey(Qt::Key_Escape));
    ShowMessage("Ошибка ввода данных!\rПоля должны быть заполнены!");
    ASSERT_TRUE(watcher.seen);
    EXPECT_EQ(watcher.seen->title, Title());
    EXPECT_FALSE(Title().isEmpty());
    EXPECT_EQ(watcher.seen->text,
              QStringLiteral("Ошибка ввода данных!\nПоля должны быть заполнены!"));
    EXPECT_FALSE(watcher.seen->hasIcon);
    EXPECT_EQ(watcher.seen->buttons, QStringList{"OK"});
}

TEST(MessageDialog, EnterSpaceEscapeAClickAndTheCloseBoxDismissIt) {
    const struct {
        const char* how;
        std::function<void(QWidget*)> dismiss;
    } cases[] = {
        {"Enter", PressKey(Qt::Key_Return)},
        {"keypad Enter", PressKey(Qt::Key_Enter)},
        {"Space", PressKey(Qt::Key_Space)},
        {"Escape", PressKey(Qt::Key_Escape)},
        {"click",
         [](QWidget* dialog) {
             QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
         }},
        {"close box", [](QWidget* dialog) { dialog->close(); }},
    };
    for (const auto& c : cases) {
        ModalWatcher watcher(c.dismiss);
        ShowMessage(c.how);
        EXPECT_TRUE(watcher.seen) << c.how;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.how;
    }
}

TEST(MessageDialog, IsCentredOnTheScreenAndWrapsAtHalfItsWidth) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::string longText;
    for (int i = 0; i < 60; ++i) longText += "слово ";
    ModalWatcher watcher(PressKey(Qt::Key_Escape));
    ShowMessage(longText);
    ASSERT_TRUE(watcher.seen);
    EXPECT_LE(watcher.seen->textWidth, screen.width() / 2);
    EXPECT_GT(watcher.seen->textWidth, screen.width() / 4);
    EXPECT_LE((watcher.seen->frame.center() - screen.center()).manhattanLength(), 2);
}

TEST(MessageDialog, GivesTheFocusBackAndTheDismissingKeyGoesNoFurther) {
    TForm form;
    TEdit edit(form.Handle());
    TEdit other(form.Handle());
    other.SetBounds(0, 40, 80, 28);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Handle()));
    edit.SetFocus();
    QTest::keyClicks(edit.Handle(), "12");
    std::vector<char32_t> keys;
    edit.OnKeyPress = [&keys](char32_t& key) { keys.push_back(key); };

    ModalWatcher watcher(PressKey(Qt::Key_Return));
    ShowMessage("Готово");
    ASSERT_TRUE(watcher.seen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit.Focused(); }, 2000));
    const auto* line = static_cast<QLineEdit*>(edit.Handle());
    EXPECT_FALSE(line->hasSelectedText());  // the caret stays where typing left it
    EXPECT_EQ(line->cursorPosition(), 2);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(edit.Text(), "12");
}

TEST(ErrorBox, ShowsTheErrorWithTheErrorIconUnderTheProgramTitle) {
    ModalWatcher watcher(PressKey(Qt::Key_Return));
    EXPECT_FALSE(RunHandler([] { throw std::runtime_error("Floating point overflow"); }));
    ASSERT_TRUE(watcher.seen);
    EXPECT_EQ(watcher.seen->title, Title());
    EXPECT_EQ(watcher.seen->text, QStringLiteral("Floating point overflow."));
    EXPECT_TRUE(watcher.seen->hasIcon);
    EXPECT_EQ(watcher.seen->buttons, QStringList{"OK"});
}

}  // namespace
