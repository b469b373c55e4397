/*
 * Checks the message, error and question boxes by what a user gets from them: text, title,
 * buttons, size, place and the answer returned. Most tests follow one path: a ModalWatcher is made
 * first, then ShowMessage, RunHandler or AskYesNo is called and does not return until its dialog
 * is gone. Meanwhile the watcher's timer fires inside the dialog's event loop, stores a
 * description in seen and runs the dismisser. The checks come after the call and read that stored
 * copy, as the dialog itself no longer stands. A watcher made after the call would come too late
 * to close anything.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <functional>
#include <stdexcept>

#include "platform/Convert.hpp"
#include "tests/ui/ModalWatcher.hpp"
#include "ui/Application.hpp"
#include "ui/Dialogs.hpp"
#include "ui/ProgramTitle.hpp"
#include "ui/TEdit.hpp"
#include "ui/TForm.hpp"

// These tests show the real modal dialogs and dismiss them from a timer.
namespace {

QString Title() {
    return QString::fromStdString(ProgramTitle());
}

TEST(MessageDialog, ShowsTheTextOnItsLinesUnderTheProgramTitleWithoutIconAndOneOk) {
    ModalWatcher watcher(PressKey(Qt::Key_Escape));
    ShowMessage("Ошибка ввода данных!\rПоля должны быть заполнены!");
    // seen stays empty if no active dialog was caught, and an empty optional must not be
    // dereferenced, so the test stops here.
    ASSERT_TRUE(watcher.seen);
    EXPECT_EQ(watcher.seen->title, Title());
    // Two empty strings would compare equal above, so the title is checked for content by itself.
    EXPECT_FALSE(Title().isEmpty());
    EXPECT_EQ(watcher.seen->text,
              QStringLiteral("Ошибка ввода данных!\nПоля должны быть заполнены!"));
    EXPECT_FALSE(watcher.seen->hasIcon);
    EXPECT_EQ(watcher.seen->buttons, QStringList{"OK"});
}

// Screen readers read an alert's caption and then its text, from the labels and the description.
TEST(MessageDialog, IsAnAlertThatHoldsItsTextOnce) {
    QStringList texts;
    QAccessible::Role role = QAccessible::NoRole;
    // Runs while ShowMessage is still waiting, so the dialog's accessible objects exist; role and
    // texts are copied out for the checks afterwards. It has to press the key itself, since the
    // watcher leaves the closing to this callback.
    ModalWatcher watcher([&](QWidget* dialog) {
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(dialog);
        role = alert->role();
        texts << alert->text(QAccessible::Description);
        for (int i = 0; i < alert->childCount(); ++i)
            texts << alert->child(i)->text(QAccessible::Name);
        Press(Qt::Key_Escape);
    });
    ShowMessage("Заданная точность не достигнута!\rКоличество выполненных итераций=1000000");
    ASSERT_TRUE(watcher.seen);
    EXPECT_EQ(role, QAccessible::AlertMessage);
    // The list can hold other names too, such as the button's, so the text is counted: 0 would
    // mean it is never read out, 2 that it is read twice.
    EXPECT_EQ(
        texts.count("Заданная точность не достигнута!\nКоличество выполненных итераций=1000000"), 1)
        << texts.join(QStringLiteral(" | ")).toStdString();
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
        // A watcher describes and dismisses one dialog in its life, so each case needs a fresh
        // one.
        ModalWatcher watcher(c.dismiss);
        ShowMessage(c.how);
        EXPECT_TRUE(watcher.seen) << c.how;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.how;
    }
}

TEST(MessageDialog, IsCentredOnTheScreenAndWrapsAtHalfItsWidth) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::string longText;
    // 60 times six characters make 360, with blanks to wrap at. The lower bound of a quarter of
    // the screen shows that the lines are filled and not cut short.
    for (int i = 0; i < 60; ++i) longText += "слово ";
    ModalWatcher watcher(PressKey(Qt::Key_Escape));
    ShowMessage(longText);
    ASSERT_TRUE(watcher.seen);
    EXPECT_LE(watcher.seen->textWidth, screen.width() / 2);
    EXPECT_GT(watcher.seen->textWidth, screen.width() / 4);
    // The length is the horizontal plus the vertical offset; the 2 pixels leave room for rounding
    // when odd sizes are halved.
    EXPECT_LE((watcher.seen->frame.center() - screen.center()).manhattanLength(), 2);
}

// A word longer than half the screen is broken inside, in both dialogs, and nothing of it is lost;
// a text taller than the screen keeps the lines that fit.
TEST(MessageDialog, BreaksAWordWithoutBlanksAtHalfTheScreenAndStaysOnIt) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The full screen gives the width limit and the centre; the available part, without panels and
    // docks, has to hold the whole frame.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const std::string word(301, '7');
    const std::string tall(40000, '7');
    const std::string huge = "'1" + std::string(1'000'000, '0') + "' is not a number";
    // The error box puts a full stop after the thrown text, hence word + "." as its expected text.
    // The lambdas capture the strings by reference, so these are declared before the table and
    // outlive it.
    const struct {
        const char* what;
        std::function<void()> show;
        std::string shown;  // the whole text, without the dialog's line breaks
        bool scrolls;       // too long for the screen: in a scrollable text area
    } cases[] = {
        {"message", [&] { ShowMessage(word); }, word, false},
        {"error box", [&] { RunHandler([&] { throw std::runtime_error(word); }); }, word + ".",
         false},
        {"tall message", [&] { ShowMessage(tall); }, tall, true},
        {"tall error box", [&] { RunHandler([&] { throw std::runtime_error(tall); }); }, tall + ".",
         true},
        {"a million characters", [&] { ShowMessage(huge); }, huge, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModalWatcher watcher(PressKey(Qt::Key_Escape));
        c.show();
        ASSERT_TRUE(watcher.seen);
        EXPECT_LE(watcher.seen->textWidth, screen.width() / 2);
        EXPECT_GT(watcher.seen->textWidth, screen.width() / 4);
        EXPECT_LT(watcher.seen->frame.width(), screen.width() / 2 + 150);
        EXPECT_TRUE(available.contains(watcher.seen->frame));
        EXPECT_EQ(watcher.seen->scrolls, c.scrolls);
        EXPECT_EQ(watcher.seen->title, Title());
        EXPECT_EQ(watcher.seen->buttons, QStringList{"OK"});
        QString joined = watcher.seen->text;
        if (!c.scrolls) {
            // At least two added breaks, so three lines or more. The words have no breaks of their
            // own, so removing the added ones must give back the exact text; a scrolling text is
            // compared just as it was copied.
            EXPECT_GT(joined.count(QLatin1Char('\n')), 1);
            joined.remove(QLatin1Char('\n'));
        }
        EXPECT_EQ(joined.toStdString(), c.shown);
        EXPECT_LE((watcher.seen->frame.center() - screen.center()).manhattanLength(), 2);
    }
}

// The whole text of a conversion error reaches the box; a NUL in it shows as <NUL>.
TEST(ErrorBox, ShowsTheWholeConversionErrorWithANulAsItsSymbol) {
    ModalWatcher watcher(PressKey(Qt::Key_Return));
    // The explicit length 5 keeps the NUL and the x after it; made from the literal alone, the
    // string would end at 0,5. RunHandler returns false because the handler throws.
    EXPECT_FALSE(RunHandler([] { TextToReal(std::string("0,5\0x", 5), ','); }));
    ASSERT_TRUE(watcher.seen);
    EXPECT_EQ(watcher.seen->text,
              QStringLiteral("'0,5<NUL>x' is not a valid floating point value."));
}

TEST(MessageDialog, GivesTheFocusBackAndTheDismissingKeyGoesNoFurther) {
    TForm form;
    TEdit edit(form.Handle());
    // A second field gives the focus a wrong place to land when the dialog closes.
    TEdit other(form.Handle());
    other.SetBounds(0, 40, 80, 28);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Handle()));
    edit.SetFocus();
    QTest::keyClicks(edit.Handle(), "12");
    std::vector<char32_t> keys;
    // Set after the typing, so the list does not hold the two digits and must stay empty to the
    // end.
    edit.OnKeyPress = [&keys](char32_t& key) { keys.push_back(key); };

    ModalWatcher watcher(PressKey(Qt::Key_Return));
    ShowMessage("Готово");
    ASSERT_TRUE(watcher.seen);
    // The window system may reactivate the form some time after ShowMessage returns, so the focus
    // is waited for, up to 2 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit.Focused(); }, 2000));
    const auto* line = static_cast<QLineEdit*>(edit.Handle());
    EXPECT_FALSE(line->hasSelectedText());  // the caret stays where typing left it
    EXPECT_EQ(line->cursorPosition(), 2);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(edit.Text(), "12");
}

// The question is laid out, placed and dismissed as the message dialog; only Yes says yes.
TEST(QuestionDialog, AsksUnderTheProgramTitleAndOnlyYesSaysYes) {
    // Enter answers yes without any button being chosen first; Escape and the close box count as
    // no, just like a click on No.
    const struct {
        const char* how;
        std::function<void(QWidget*)> answer;
        bool yes;
    } cases[] = {
        {"Enter", PressKey(Qt::Key_Return), true},
        {"Escape", PressKey(Qt::Key_Escape), false},
        {"click on No",
         [](QWidget* dialog) {
             // The box has two buttons, so the right one is picked by its text and not by its
             // position.
             for (QPushButton* button : dialog->findChildren<QPushButton*>())
                 if (button->text() == "No") QTest::mouseClick(button, Qt::LeftButton);
         },
         false},
        {"close box", [](QWidget* dialog) { dialog->close(); }, false},
    };
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ModalWatcher watcher(c.answer);
        // The \r has to become a line break and the 301 digits have to be wrapped, so the shown
        // text starts with the question, a break and the first digits.
        EXPECT_EQ(AskYesNo("Заменить?\r" + std::string(301, '7')), c.yes);
        ASSERT_TRUE(watcher.seen);
        EXPECT_EQ(watcher.seen->title, Title());
        EXPECT_TRUE(watcher.seen->hasIcon);
        EXPECT_EQ(watcher.seen->buttons, (QStringList{"Yes", "No"}));
        EXPECT_TRUE(watcher.seen->text.startsWith(QStringLiteral("Заменить?\n777")));
        EXPECT_LE(watcher.seen->textWidth, screen.width() / 2);
        EXPECT_LE((watcher.seen->frame.center() - screen.center()).manhattanLength(), 2);
    }
}

TEST(ErrorBox, ShowsTheErrorWithTheErrorIconUnderTheProgramTitle) {
    ModalWatcher watcher(PressKey(Qt::Key_Return));
    EXPECT_FALSE(RunHandler([] { throw std::runtime_error("Floating point overflow"); }));
    ASSERT_TRUE(watcher.seen);
    EXPECT_EQ(watcher.seen->title, Title());
    // The thrown text has no full stop at its end; the box adds it.
    EXPECT_EQ(watcher.seen->text, QStringLiteral("Floating point overflow."));
    EXPECT_TRUE(watcher.seen->hasIcon);
    EXPECT_EQ(watcher.seen->buttons, QStringList{"OK"});
}

}  // namespace
