/*
 * Checks what a form sets up for its controls and its user: the moment of OnCreate, the first
 * focus, the background, the decimal separator and the name given to assistive technology. The
 * tests make a small form through CreateForm, and those that need focus or events also show it.
 * The separator is shared by the whole program, so the tests about it first set a wrong value and
 * then expect the form to replace it.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QTest>

#include "platform/DecimalSeparator.hpp"
#include "tests/support/DialogRecorder.hpp"
#include "ui/TButton.hpp"
#include "ui/TEdit.hpp"
#include "ui/TForm.hpp"

namespace {

// These tests run in a Russian locale, whose decimal separator is the comma.
class TwoFieldForm : public TForm {
  public:
    TwoFieldForm() {
        off.SetBounds(10, 10, 80, 30);
        first.SetBounds(10, 50, 80, 28);
        second.SetBounds(10, 90, 80, 28);
        // The control that comes first in the tab order is disabled, so the initial focus has to
        // pass over it.
        off.Handle()->setEnabled(false);
        // The second field precedes the first, against their declaration and their place on the
        // form, so only this call can explain the order the test sees.
        SetTabOrder({&off, &second, &first});
        // Set as the constructor's last step but one; OnCreate copies it, and the copy stays false
        // if OnCreate never runs.
        built = true;
        OnCreate = [this] { builtBeforeCreate = built; };
    }

    bool built = false;
    bool builtBeforeCreate = false;
    TButton off{Handle()};
    TEdit first{Handle()};
    TEdit second{Handle()};
};

// A dialog any of these shows is unexpected: recorded, it fails the test instead of blocking it.
class Form : public testing::Test {
    DialogRecorder dialogs;
};

TEST_F(Form, CreationRunsOnCreateOnceTheControlsAreBuilt) {
    const auto form = CreateForm<TwoFieldForm>();
    EXPECT_TRUE(form->builtBeforeCreate);
}

TEST_F(Form, FocusStartsOnTheFirstControlOfTheTabOrderThatCanTakeItAndTabFollowsTheOrder) {
    const auto form = CreateForm<TwoFieldForm>();
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Handle()));
    EXPECT_TRUE(form->second.Focused());
    QTest::keyClick(form->second.Handle(), Qt::Key_Tab);
    EXPECT_TRUE(form->first.Focused());
}

TEST_F(Form, BackgroundIsTheButtonFace) {
    const auto form = CreateForm<TwoFieldForm>();
    const QPalette palette = form->Handle()->palette();
    EXPECT_TRUE(form->Handle()->autoFillBackground());
    EXPECT_EQ(palette.color(QPalette::Window), palette.color(QPalette::Button));
}

TEST_F(Form, ReadsTheDecimalSeparatorFromTheUserSettingsAtCreation) {
    SetDecimalSeparator('.');
    const auto form = CreateForm<TwoFieldForm>();
    // The comma can only come from the user's settings, since the point was set just before the
    // form was created.
    EXPECT_EQ(DecimalSeparator(), ',');
}

TEST_F(Form, ReadsTheDecimalSeparatorAgainWhenTheLocaleChangeNoticeArrives) {
    const auto form = CreateForm<TwoFieldForm>();
    form->Show();
    SetDecimalSeparator('.');  // as read before the user changed the setting
    // Qt takes ownership of a posted event, hence the new. It is delivered by the event loop,
    // which the wait below runs.
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::LocaleChange));
    EXPECT_TRUE(QTest::qWaitFor([] { return DecimalSeparator() == ','; }, 2000));
}

TEST_F(Form, AssistiveTechnologyMeetsAFrameNamedByItsCaption) {
    const auto form = CreateForm<TwoFieldForm>();
    form->SetCaption("Form1");
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form->Handle());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Form1"));
    form->SetCaption("Окно");
    // The interface obtained earlier is asked again, so the name must follow the caption and not
    // be a copy from the first query.
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Окно"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->off.Handle())->role(),
              QAccessible::Button);
}

}  // namespace
