#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "ui/WindowPlacement.hpp"

namespace {

TEST(FitInside, MovesAFrameOnlyAsFarAsItsAreaNeeds) {
    const QRect area(0, 20, 960, 520);  // a panel takes the top 20 pixels
    const struct {
        const char* what;
        QRect frame;
        QPoint corner;
    } cases[] = {
        {"past the right and bottom edges", {202, 142, 830, 500}, {130, 40}},
        {"already inside stays", {100, 30, 800, 400}, {100, 30}},
        {"touching the far corner", {160, 140, 800, 400}, {160, 140}},
        {"past the right edge only", {200, 40, 800, 400}, {160, 40}},
        {"past the bottom only", {10, 200, 800, 400}, {10, 140}},
        {"under the panel", {10, 0, 800, 400}, {10, 20}},
        {"left of the area", {-50, 40, 800, 400}, {0, 40}},
        {"wider and taller than the area", {202, 162, 1000, 600}, {0, 20}},
    };
    for (const auto& c : cases) EXPECT_EQ(FitInside(c.frame, area), c.corner) << c.what;
}

TEST(PlaceClear, WithoutControlsTakesTheSideThatCoversLeastOfTheOtherWindow) {
    const QRect area(0, 0, 1280, 1024);
    const QSize size(720, 540);
    const struct {
        const char* what;
        QRect other;
        QPoint corner;
    } cases[] = {
        {"room on the right", {100, 100, 400, 300}, {500, 100}},
        {"a tall window at the right edge: on its left", {700, 0, 500, 1024}, {0, 0}},
        {"a wide window at the top: below it", {0, 0, 1280, 300}, {0, 300}},
        {"no room anywhere: over the least of it, its bottom right",
         {202, 162, 830, 480},
         {560, 484}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceClear(QRect(QPoint(), size), c.other, {}, area), c.corner) << c.what;
}

TEST(PlaceClear, CoversNoControlWhereTheScreenHasRoomElseAsFewAsItCan) {
    const QRect area(0, 0, 1280, 1024);
    const QRect form(201, 142, 832, 502);  // the main window's frame where it starts
    // Its controls on the screen: the top row, the three grids, the two buttons below.
    const std::vector<QRect> controls = {
        {210, 170, 600, 41}, {210, 258, 770, 265}, {218, 546, 201, 41}, {834, 546, 145, 41}};
    const struct {
        const char* what;
        QSize size;
        QRect expectedClearOf;  // a rectangle the frame must not touch, or none
    } cases[] = {
        {"small enough for the room below", {540, 370}, form},
        {"too tall for below, narrow enough for the right", {240, 600}, form},
        {"no room outside: over the window, clear of its controls where it can",
         {700, 420},
         QRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect placed(PlaceClear(QRect(QPoint(), c.size), form, controls, area), c.size);
        EXPECT_TRUE(area.contains(placed));
        if (!c.expectedClearOf.isNull()) {
            EXPECT_FALSE(placed.intersects(c.expectedClearOf));
        }
    }
    // Wherever it goes, no other place would cover less of the controls.
    const QSize size(700, 700);
    const QRect placed(PlaceClear(QRect(QPoint(), size), form, controls, area), size);
    const auto covered = [&](const QRect& frame) {
        qint64 sum = 0;
        for (const QRect& control : controls) {
            const QRect part = frame.intersected(control);
            if (!part.isEmpty()) sum += qint64(part.width()) * part.height();
        }
        return sum;
    };
    for (int left = 0; left + size.width() <= 1280; left += 20)
        for (int top = 0; top + size.height() <= 1024; top += 20)
            EXPECT_LE(covered(placed), covered(QRect(QPoint(left, top), size)))
                << left << "," << top;
}

// Over a maximised window every place covers controls: those kept clear first are left whole, in
// their order, though covering part of them would cover less of the others.
TEST(PlaceClear, LeavesTheControlsKeptClearFirstWhereAnyPlaceDoes) {
    const QRect area(0, 0, 1280, 1024);
    const QRect a(8, 96, 900, 800);
    const QRect b(920, 96, 110, 800);
    const QRect x(1040, 96, 170, 800);
    const QSize size(560, 570);
    const auto placed = [&](const std::vector<QRect>& first) {
        return QRect(PlaceClear(QRect(QPoint(), size), area, {a, b, x}, area, first), size);
    };
    EXPECT_TRUE(area.contains(placed({x, b})));
    EXPECT_FALSE(placed({x, b}).intersects(x));
    EXPECT_FALSE(placed({x, b}).intersects(b));
    // x alone kept clear: the fewest pixels of the others, over B's narrow column.
    EXPECT_FALSE(placed({x}).intersects(x));
    EXPECT_TRUE(placed({x}).intersects(b));
    // Nothing kept clear: over x's and B's narrow columns.
    EXPECT_TRUE(placed({}).intersects(x));
}

// A screen filled by the other window (a maximised form at twice the scale): no place of the full
// frame leaves x and B clear, so it is made smaller, to the largest room beside them, never
// smaller than it can be made; where even that does not fit, it stays as PlaceClear puts it.
TEST(PlaceClearSized, FitsTheLargestRoomLeftBesideTheControlsKeptClearFirst) {
    const QRect area(0, 0, 640, 484);
    const QRect a(8, 96, 340, 300);
    const QRect b(360, 96, 100, 300);
    const QRect x(470, 96, 160, 300);
    const QRect frame(QPoint(), QSize(630, 484));
    const struct {
        const char* what;
        QSize least;
        QRect expected;
    } cases[] = {
        // Left of B the whole height is the largest room: 360 × 484.
        {"room for it left of B", {300, 200}, {0, 0, 360, 484}},
        {"the least frame wider than any room", {400, 200}, QRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect placed = PlaceClearSized(frame, c.least, area, {a, b, x}, area, {x, b});
        EXPECT_TRUE(area.contains(placed));
        if (c.expected.isNull()) {
            EXPECT_EQ(placed,
                      QRect(PlaceClear(frame, area, {a, b, x}, area, {x, b}), frame.size()));
        } else {
            EXPECT_EQ(placed, c.expected);
            EXPECT_FALSE(placed.intersects(x));
            EXPECT_FALSE(placed.intersects(b));
        }
    }
    // Where a place of the whole frame leaves them clear, the frame keeps its size.
    const QRect small(QPoint(), QSize(300, 90));
    const QRect placed = PlaceClearSized(small, {100, 50}, area, {a, b, x}, area, {x, b});
    EXPECT_EQ(placed.size(), small.size());
    EXPECT_FALSE(placed.intersects(x) || placed.intersects(b));
}

// A window placed beside another follows it when that one is resized: at once while it shows,
// on its next show while hidden, and no more once the user has moved it.
TEST(FramePlacer, PlacesAgainWhenTheOtherWindowIsResizedUntilTheUserMovesIt) {
    QWidget other;
    other.setGeometry(20, 30, 300, 200);
    other.show();
    const auto beside = [&other] { return other.frameGeometry().topRight() + QPoint(1, 0); };
    QWidget window;
    window.resize(100, 80);
    auto* placer = new FramePlacer(window, [&beside](const QRect& frame, const QSize&) {
        return QRect(beside(), frame.size());
    });
    placer->Follow(other);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.pos(), beside());

    other.resize(400, 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.pos() == beside(); }));

    window.hide();
    const QPoint hidden = window.pos();
    other.resize(350, 200);
    QApplication::processEvents();
    EXPECT_EQ(window.pos(), hidden);
    window.show();
    EXPECT_EQ(window.pos(), beside());
    EXPECT_NE(window.pos(), hidden);

    window.move(40, 300);  // as the window manager does when the user drags it
    other.resize(450, 200);
    QApplication::processEvents();
    EXPECT_EQ(window.pos(), QPoint(40, 300));
}

// A placement that makes the window smaller while the other window is large gives it back its
// size once that window is small again; a size the user gives it is the one it asks for since.
TEST(FramePlacer, GivesBackTheSizeItTookAndKeepsTheUsersSize) {
    QWidget other;
    other.setGeometry(20, 30, 300, 200);
    other.show();
    QWidget window;
    window.resize(200, 160);
    // A frame narrower than asked beside a wide window, as wide as asked beside a narrow one.
    int narrowed = 0;  // the frame of a client area 100 pixels wide, once the frame is known
    auto* placer = new FramePlacer(window, [&](const QRect& frame, const QSize&) {
        QSize size = frame.size();
        if (other.width() > 400) size.setWidth(narrowed);
        return QRect(other.frameGeometry().topRight() + QPoint(1, 0), size);
    });
    placer->Follow(other);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.width(), 200);
    narrowed = 100 + window.frameGeometry().width() - window.width();

    other.resize(500, 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.width() == 100; }));
    other.resize(300, 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.width() == 200; }));

    window.resize(260, 160);  // as the user sizes it
    other.resize(320, 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.x() == other.frameGeometry().right() + 1; }));
    EXPECT_EQ(window.width(), 260);
}

}  // namespace
