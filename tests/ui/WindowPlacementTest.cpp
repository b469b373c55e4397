#include <gtest/gtest.h>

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

TEST(PlaceBeside, TakesTheSideThatCoversLeastOfTheOtherWindow) {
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
        {"no room anywhere: over its bottom strip", {202, 162, 830, 480}, {202, 484}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceBeside(QRect(QPoint(), size), c.other, area), c.corner) << c.what;
}

}  // namespace
