// GoogleTest entry for tests that need a QApplication. The tests are written for the Russian
// locale, whose decimal separator is the comma, and run headless unless a display is asked for,
// on the screen their binary names: alike under CTest and when a binary is run by hand.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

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

// QTest leaves the application's modifier state as its last key event carried it, which keeps
// Shift "held" after a Shift+key click; an item view would then extend a selection that the next
// test only set. Every test starts with no key held, as it would in a process of its own.
class NoKeyHeldAtStart : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        if (QApplication::keyboardModifiers() == Qt::NoModifier) return;
        QWidget nowhere;
        QTest::keyRelease(&nowhere, Qt::Key_Shift);
    }
};

// A window a test leaves up would stand in the next test's way: a search for "the window that
// came up" could find it, and a modal one would take the next test's keys.
class NothingLeftUpAtEnd : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            ADD_FAILURE() << "a window was left up: " << window->metaObject()->className() << " \""
                          << window->windowTitle().toStdString() << '"';
            window->close();
        }
    }
};

}  // namespace

// What the program keeps between runs (the system at closing, the recent files) goes to a folder
// of the run's own, never to the user's.
std::filesystem::path KeepBetweenRunsApart() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qt-tests-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    return folder;
}

int main(int argc, char* argv[]) {
    SetTestEnvironment();
    const std::filesystem::path kept = KeepBetweenRunsApart();
    QApplication app(argc, argv);
#ifdef CONVERGENCE_MODULE_FOLDER
    TConvergenceWindow::SetModuleFolder(CONVERGENCE_MODULE_FOLDER);
#endif
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new NoKeyHeldAtStart);
    testing::UnitTest::GetInstance()->listeners().Append(new NothingLeftUpAtEnd);
    const int status = RUN_ALL_TESTS();
    std::filesystem::remove_all(kept);
    return status;
}
