/*
 * Checks which icon the program gets and when its windows take it. The fixture points Qt's icon
 * theme at a temporary folder with a minimal hicolor theme, and a test that wants an installed
 * icon adds it there before asking for one. Theme and application icon belong to the whole
 * process, so what a test changes is put back or cleared at its end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "ui/ProgramIcon.hpp"

namespace {

const QString AppId = QStringLiteral("io.github.jacobi_solver.Jacobi");

// The desktop's icon theme, in a folder of the test's own.
class ProgramIconTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(themes.isValid());
        ASSERT_TRUE(QDir(themes.path()).mkpath(QStringLiteral("hicolor/32x32/apps")));
        QFile index(themes.filePath(QStringLiteral("hicolor/index.theme")));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(
            "[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps\n\n"
            "[32x32/apps]\nSize=32\nContext=Applications\nType=Fixed\n");
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }
    void TearDown() override {
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(themeName);
    }

    void InstallThemeIcon(const QColor& colour) {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(themes.filePath("hicolor/32x32/apps/" + AppId + ".png")));
    }

    QTemporaryDir themes;

  private:
    // Read while the fixture is built, before SetUp runs, so these hold the settings as they were
    // before the test replaced them.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
};

TEST_F(ProgramIconTest, WithoutAnInstalledIconEverySizeBuiltIntoTheProgram) {
    QList<QSize> sizes = ProgramIcon(AppId).availableSizes();
    // Sorted so that the comparison does not depend on the order in which the icon lists its
    // sizes.
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    const QList<QSize> rendered{{16, 16}, {24, 24},   {32, 32},  {48, 48},
                                {64, 64}, {128, 128}, {256, 256}};
    EXPECT_EQ(sizes, rendered);
}

TEST_F(ProgramIconTest, TheInstalledThemeIconComesFirst) {
    InstallThemeIcon(Qt::red);
    const QIcon icon = ProgramIcon(AppId);
    // A single size shows that the built-in images are not mixed in with the theme's.
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    EXPECT_EQ(icon.pixmap(32).toImage().pixelColor(16, 16), QColor(Qt::red));
}

// Nothing before the window has drawn, so that its first sight does not wait for the decoding.
TEST_F(ProgramIconTest, EveryWindowTakesTheIconOnceTheFirstHasDrawn) {
    QApplication::setWindowIcon(QIcon());
    QWidget window;
    SetProgramIconAfterFirstPaint(window, AppId);
    // Events are handled while the window is still hidden, so an icon set by a merely queued call
    // would show up here.
    QCoreApplication::processEvents();
    EXPECT_TRUE(QApplication::windowIcon().isNull());
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }, 5000));
    // The window has no icon of its own and reports the application's, with the seven built-in
    // sizes.
    EXPECT_EQ(window.windowIcon().availableSizes().size(), 7);
    QApplication::setWindowIcon(QIcon());
}

}  // namespace
