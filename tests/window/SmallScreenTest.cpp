#include <QGuiApplication>
#include <QScreen>

#include "tests/window/WindowFixture.hpp"

namespace {

class SmallScreen : public Window {};

QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

TEST_F(SmallScreen, TheWindowMovesOnlyAsFarAsNeededToFit) {
    ASSERT_EQ(Available(), QRect(0, 0, 960, 540));
    // Against the right and bottom edges, no further.
    EXPECT_EQ(form->Handle()->frameGeometry().bottomRight(), Available().bottomRight());
    EXPECT_EQ(form->Handle()->size(), QSize(830, 480));
    // Everything the user works with can be reached.
    const TControl* reachable[] = {&form->Button2, &form->BitBtn1, &form->Edit2,
                                   &form->StringGrid3};
    for (const TControl* control : reachable) {
        const QWidget* widget = control->Handle();
        const QRect onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        EXPECT_TRUE(Available().contains(onScreen)) << widget->metaObject()->className();
    }
}

}  // namespace
