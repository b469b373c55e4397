/*
 * Sends synthesized mouse and key input to a TEdit, a TButton, a TBitBtn and a TLabel on one shown
 * form, and checks what their handlers, texts and focus make of it. The fixture shows the form and
 * waits until it is active, because focus and key tests depend on that. Each test then installs
 * its own OnKeyPress or OnClick, sends input to a control's Handle() and compares the result.
 * Errors thrown by handlers are expected in a dialog, whose text is read back through the
 * recorder.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>
#include <vector>

#include "tests/support/AccessibleEvents.hpp"
#include "tests/support/DialogRecorder.hpp"
#include "ui/TBitBtn.hpp"
#include "ui/TButton.hpp"
#include "ui/TEdit.hpp"
#include "ui/TForm.hpp"
#include "ui/TLabel.hpp"

namespace {

// Members are built in the order declared: the form must precede the controls, which take its
// handle as they are constructed, and the recorder precedes them all, so it also outlives them.
class Controls : public testing::Test {
  public:
    void SetUp() override {
        edit.SetBounds(10, 10, 100, 28);
        button.SetBounds(10, 50, 100, 30);
        closeButton.SetBounds(10, 90, 100, 30);
        // The Tab tests rely on this order: Tab leads from the button to the edit, and from the
        // edit to the close button.
        form.SetTabOrder({&button, &edit, &closeButton});
        form.Show();
        // A failure here ends the test before its body runs, so no test sends keys to an inactive
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.Handle()));
    }

    // The cast is unchecked: it holds only while the edit's handle is a QLineEdit.
    QLineEdit* Line() const { return static_cast<QLineEdit*>(edit.Handle()); }

    DialogRecorder dialogs;
    TForm form;
    TEdit edit{form.Handle()};
    TButton button{form.Handle()};
    TBitBtn closeButton{form.Handle()};
    TLabel label{form.Handle()};
};

TEST_F(Controls, EditReceivesEachKeyOnceAsItsCharacterBeforeInsertingIt) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        char32_t character;  // 0: the key types nothing and the event is not called
    } cases[] = {
        {Qt::Key_5, Qt::NoModifier, U'5'},      {Qt::Key_Minus, Qt::NoModifier, U'-'},
        {Qt::Key_Comma, Qt::NoModifier, U','},  {Qt::Key_Space, Qt::NoModifier, U' '},
        {Qt::Key_Return, Qt::NoModifier, 13},   {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Backspace, Qt::NoModifier, 8}, {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_C, Qt::ControlModifier, 3},    {Qt::Key_V, Qt::ControlModifier, 22},
        {Qt::Key_X, Qt::ControlModifier, 24},   {Qt::Key_Left, Qt::NoModifier, 0},
        {Qt::Key_Delete, Qt::NoModifier, 0},
    };
    // The handler refers to this pass's locals, so each pass must install its own before it sends
    // a key.
    for (const auto& c : cases) {
        edit.SetFocus();
        std::vector<char32_t> keys;
        std::string textSeen;
        edit.OnKeyPress = [&](char32_t& key) {
            keys.push_back(key);
            textSeen = edit.Text();
        };
        edit.SetText("7");
        // Without a selection, Ctrl+C and Ctrl+X have nothing to take, and a typed character is
        // added to the 7 instead of replacing it.
        Line()->deselect();
        QTest::keyClick(edit.Handle(), c.key, c.modifiers);
        if (c.character == 0) {
            EXPECT_TRUE(keys.empty()) << int(c.key);
        } else {
            // Comparing the whole list catches a second call as well as a wrong character: '5'
            // reported twice would give two entries.
            EXPECT_EQ(keys, std::vector<char32_t>{c.character}) << int(c.key);
            // Still "7" inside the handler means that it ran before the edit acted: afterwards the
            // 5 key would have made a longer text and Backspace an empty one.
            EXPECT_EQ(textSeen, "7") << int(c.key);
        }
    }
}

TEST_F(Controls, EditPassesTypedCyrillicLettersAsThemselves) {
    std::vector<char32_t> keys;
    edit.OnKeyPress = [&keys](char32_t& key) { keys.push_back(key); };
    edit.SetFocus();
    // The letter travels as the event's text, with no key code to derive it from. Click sends a
    // press and a release, and the single entry expected below shows that only one of them is
    // reported.
    QTest::sendKeyEvent(QTest::Click, edit.Handle(), Qt::Key_unknown, QStringLiteral("ж"),
                        Qt::NoModifier);
    EXPECT_EQ(keys, std::vector<char32_t>{U'ж'});
    EXPECT_EQ(edit.Text(), "ж");
}

TEST_F(Controls, EditDiscardsACharacterSetToZero) {
    // The handler gets the character by reference, and zero written there cancels it. Of "1525"
    // the 1 and the 2 stay and both fives go, which leaves "12".
    edit.OnKeyPress = [](char32_t& key) {
        if (key == U'5') key = 0;
    };
    edit.SetFocus();
    QTest::keyClicks(edit.Handle(), "1525");
    EXPECT_EQ(edit.Text(), "12");
}

TEST_F(Controls, EditDiscardsTheKeyWhoseHandlerFailsAndTheErrorIsShown) {
    edit.OnKeyPress = [](char32_t& key) {
        if (key == U'5') throw std::runtime_error("no fives");
    };
    edit.SetFocus();
    // The middle key throws, and the 1 after it must still arrive: one failure neither ends the
    // input nor removes the handler.
    QTest::keyClicks(edit.Handle(), "151");
    EXPECT_EQ(edit.Text(), "11");
    // The message is shown with a full stop added to the exception's text.
    EXPECT_EQ(dialogs.TakeErrors(), std::vector<std::string>{"no fives."});
}

TEST_F(Controls, TabNeverReachesTheEditAndMovesTheFocusOn) {
    std::vector<char32_t> keys;
    edit.OnKeyPress = [&keys](char32_t& key) { keys.push_back(key); };
    edit.SetFocus();
    QTest::keyClick(edit.Handle(), Qt::Key_Tab);
    EXPECT_TRUE(keys.empty());
    // The close button follows the edit in the tab order, so the key did its usual work although
    // OnKeyPress never saw it.
    EXPECT_TRUE(closeButton.Focused());
}

TEST_F(Controls, EditSelectsItsWholeTextWhenTheProgramOrTheKeyboardGivesItTheFocus) {
    edit.SetText("123");
    button.SetFocus();
    edit.SetFocus();
    EXPECT_EQ(Line()->selectedText(), "123");

    // The focus leaves and the old selection is dropped, so a selection found afterwards can only
    // come from the new arrival.
    button.SetFocus();
    Line()->deselect();
    QTest::keyClick(button.Handle(), Qt::Key_Tab);
    ASSERT_TRUE(edit.Focused());
    EXPECT_EQ(Line()->selectedText(), "123");

    button.SetFocus();
    Line()->deselect();
    // The point lies inside the edit near its left end, at half of its height of 28. A click
    // places the caret and must not select the text.
    QTest::mouseClick(edit.Handle(), Qt::LeftButton, {}, QPoint(5, 14));
    ASSERT_TRUE(edit.Focused());
    EXPECT_FALSE(Line()->hasSelectedText());
}

TEST_F(Controls, ButtonIsClickedByTheMouseEnterAndSpaceOnly) {
    const struct {
        const char* how;
        std::function<void(QWidget*)> act;
        int clicks;
    } cases[] = {
        {"mouse", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }, 1},
        {"Enter", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, 1},
        {"keypad Enter", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier); },
         1},
        {"Space", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); }, 1},
        {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, 0},
        {"a letter", [](QWidget* w) { QTest::keyClick(w, Qt::Key_B); }, 0},
    };
    for (const auto& c : cases) {
        int clicks = 0;
        button.OnClick = [&clicks] { ++clicks; };
        button.SetFocus();
        c.act(button.Handle());
        // The exact count matters: a press and its release must make one click, not two.
        EXPECT_EQ(clicks, c.clicks) << c.how;
    }
}

TEST_F(Controls, AButtonHandlerErrorIsShownAndTheWindowGoesOn) {
    // Qt does not support exceptions passing through its event delivery, so the error has to be
    // caught before it gets there.
    button.OnClick = [] { throw std::runtime_error("Broken"); };
    QTest::mouseClick(button.Handle(), Qt::LeftButton);
    EXPECT_EQ(dialogs.TakeErrors(), std::vector<std::string>{"Broken."});
    EXPECT_TRUE(form.Visible());
}

TEST_F(Controls, CloseButtonShowsItsCaptionAndTheStockGlyph) {
    const auto* qt = static_cast<QPushButton*>(closeButton.Handle());
    EXPECT_EQ(closeButton.Caption(), "&Close");
    EXPECT_FALSE(qt->icon().isNull());
    // In a Qt dialog a default or auto-default button can be pressed by Enter typed in another
    // widget, so both properties must be off.
    EXPECT_FALSE(qt->isDefault());
    EXPECT_FALSE(qt->autoDefault());
}

TEST_F(Controls, CloseButtonClosesTheWindow) {
    const struct {
        const char* how;
        std::function<void(Controls&)> act;
    } cases[] = {
        {"click", [](Controls& t) { QTest::mouseClick(t.closeButton.Handle(), Qt::LeftButton); }},
        {"Alt+C in the edit",
         [](Controls& t) {
             t.edit.SetFocus();
             QTest::keyClick(t.edit.Handle(), Qt::Key_C, Qt::AltModifier);
         }},
        {"C on a button",
         [](Controls& t) {
             // With the focus on a button, the caption's letter works without Alt. In the edit the
             // same key is text, as the next test checks.
             t.button.SetFocus();
             QTest::keyClick(t.button.Handle(), Qt::Key_C);
         }},
    };
    // The case before has closed the form, so each pass shows it again and waits for it to be
    // active.
    for (const auto& c : cases) {
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.Handle()));
        c.act(*this);
        // Closing may come after the key event has returned, so the test waits up to two seconds
        // for it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Visible(); }, 2000)) << c.how;
    }
}

TEST_F(Controls, KeysTheEditTakesCloseNothing) {
    edit.SetFocus();
    QTest::keyClick(edit.Handle(), Qt::Key_C);
    QTest::keyClick(edit.Handle(), Qt::Key_Return);
    QTest::keyClick(edit.Handle(), Qt::Key_Escape);
    QTest::qWait(150);  // an accelerator click would have been animated by now
    EXPECT_TRUE(form.Visible());
    // Only the letter leaves a trace: Return and Escape reach the edit too, but add nothing.
    EXPECT_EQ(edit.Text(), "c");
}

TEST_F(Controls, LabelIsSizedToItsCaption) {
    // Bounds far larger than the text: the caption set below must shrink the label from them to
    // its size hint.
    label.SetBounds(0, 0, 500, 100);
    label.SetFontHeight(24);
    label.SetCaption("Количество итераций=3");
    const QSize oneLine = label.Handle()->size();
    EXPECT_EQ(oneLine, label.Handle()->sizeHint());
    EXPECT_LT(oneLine.width(), 500);
    label.SetCaption("Количество итераций=12345");
    // The caption grows from one digit to five, so the label must widen again and not keep its
    // first fitted size.
    EXPECT_GT(label.Handle()->width(), oneLine.width());
    EXPECT_EQ(label.Caption(), "Количество итераций=12345");
}

// A screen reader speaks a notification when it shows; the keyboard stays where it was.
TEST_F(Controls, AnAnnouncingLabelIsShownAnewToScreenReadersWithEachCaption) {
    form.Show();
    button.SetFocus();
    EXPECT_NE(QAccessible::queryAccessibleInterface(label.Handle())->role(),
              QAccessible::Notification);
    label.AnnounceCaptions();
    // Asked for again after the call, so that the role checked is the one now in force.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label.Handle());
    EXPECT_EQ(accessible->role(), QAccessible::Notification);
    AccessibleEvents events;
    // The repeated caption must be announced although the text has not changed, and the empty one
    // must not: three calls, two notices.
    for (const char* caption : {"Количество итераций=3", "Количество итераций=3", ""})
        label.SetCaption(caption);
    const auto shown = events.Of(QAccessible::ObjectShow);
    ASSERT_EQ(shown.size(), 2u) << "each caption but an empty one";
    EXPECT_EQ(shown[0].role, QAccessible::Notification);
    EXPECT_EQ(shown[0].name, "Количество итераций=3");
    EXPECT_TRUE(button.Focused());
}

}  // namespace
