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

}  // namespace
