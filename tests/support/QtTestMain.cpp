// GoogleTest entry for tests that need a QApplication. The tests are written for the Russian
// locale, whose decimal separator is the comma, and run headless unless a display is asked for,
// on the screen their binary names: alike under CTest and when a binary is run by hand.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "ui/ConvergenceWindow.hpp"

namespace {

// Qt reads the locale and the platform once, when the application object is made.
void SetTestEnvironment() {
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
#ifdef TEST_SCREEN
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TEST_SCREEN);
#else
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    }
#ifdef TEST_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", TEST_SCALE_FACTOR);
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
    SetTestEnvironment();
    QApplication app(argc, argv);
#ifdef CONVERGENCE_MODULE_FOLDER
    TConvergenceWindow::SetModuleFolder(CONVERGENCE_MODULE_FOLDER);
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
