#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <cstring>

#include "platform/Convert.hpp"
#include "tests/support/MenuWatcher.hpp"
#include "tests/window/WindowFixture.hpp"

// The solution grid's menu copies the solution with every digit of its 80-bit values.
namespace {

const QString FullCopyItem = QStringLiteral("Копировать с полной точностью");

class FullPrecisionCopy : public Window {
  public:
    void CopyWithEveryDigit() const {
        form->StringGrid3.SetFocus();
        WatchMenu(
            *form->Handle(), [] { Press(Qt::Key_Menu); }, FullCopyItem);
    }

    QStringList Copied() const {
        return QApplication::clipboard()->text().split(QLatin1Char('\n'));
    }
};

TEST_F(FullPrecisionCopy, IsOfferedOnceASolutionIsShown) {
    form->StringGrid3.SetFocus();
    EXPECT_FALSE(
        WatchMenu(*form->Handle(), [] { Press(Qt::Key_Menu); }).captions.contains(FullCopyItem));
    UseOrder(2);
    EnterSystem({{"3", "1"}, {"1", "3"}}, {"1", "2"});
    TypePrecision("0,0000000000000000001");
    Solve();
    form->StringGrid3.SetFocus();
    EXPECT_TRUE(
        WatchMenu(*form->Handle(), [] { Press(Qt::Key_Menu); }).captions.contains(FullCopyItem));
}

// x = (0.1125, 0.6625) for A = [[3, 1], [1, 3]], B = [1, 2.1]: no binary fraction, so the fixed
// five decimals lose digits that the copy keeps.
TEST_F(FullPrecisionCopy, CopiesTextsThatReadBackBitForBitAndStayWithTheSolutionShown) {
    UseOrder(2);
    EnterSystem({{"3", "1"}, {"1", "3"}}, {"1", "2,1"});
    TypePrecision("0,0000000000000000001");
    Solve();
    const TVector shown = VectorX;
    CopyWithEveryDigit();
    const QStringList copied = Copied();
    ASSERT_EQ(copied.size(), 2);
    for (int i = 1; i <= 2; ++i) {
        const std::string text = copied[i - 1].toStdString();
        EXPECT_EQ(text, RealToShortestText(shown[i], ','));
        EXPECT_GT(text.size(), RealToFixedText(shown[i], ',').size()) << text;
        const long double read = TextToReal(text, ',');
        EXPECT_EQ(std::memcmp(&read, &shown[i], 10), 0) << text;
    }
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->html().contains(QStringLiteral("sdval=")));

    // A solve that stops leaves the grid, and so the copy, at the last solution shown.
    EnterSystem({{"1", "-1"}, {"-1", "1"}}, {"1", "1"});
    form->Edit2.SetText("1");
    Solve();
    EXPECT_EQ(dialogs.TakeMessages(), std::vector<std::string>{NotReached(MaxSweeps)});
    CopyWithEveryDigit();
    EXPECT_EQ(Copied(), copied);
}

}  // namespace
