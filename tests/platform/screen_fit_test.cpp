// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/screen_fit.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <vector>

namespace tolvane {

// Checks how window bounds are fitted into the usable areas of the screens, with a table of bounds
// and expected results. This printer makes a failed comparison readable, as in "100,50 2800x1622".
// GoogleTest finds it by the argument's namespace, so it stands beside ScreenRect's namespace
// members and outside the unnamed one.
void PrintTo(const ScreenRect& r, std::ostream* out) {
    *out << r.left << "," << r.top << " " << r.width << "x" << r.height;
}

namespace {

// A primary screen whose bottom 40 pixels a panel takes, and one left of it.
const std::vector<ScreenRect> kScreens = {{0, 0, 1600, 960}, {-1280, 0, 1280, 1024}};

TEST(ScreenFitTest, BoundsAreFittedIntoTheScreenTheyFallOn) {
    // Sizes are cut to the screen first, then the position is shifted. Under the panel, 800 + 300
    // passes 960, so top becomes 960 - 300 = 660. From -500, 500 of 700 pixels lie on the left
    // screen, so left becomes 0 - 700. At INT_MAX, left + width would overflow an int.
    const struct {
        const char* what;
        ScreenRect bounds;
        ScreenRect fitted;
    } cases[] = {
        {"inside the primary screen", {192, 107, 765, 319}, {192, 107, 765, 319}},
        {"filling the primary screen", {0, 0, 1600, 960}, {0, 0, 1600, 960}},
        {"inside the screen on the left", {-1200, 10, 700, 300}, {-1200, 10, 700, 300}},
        {"larger than the screen (scaled twice)", {100, 50, 2800, 1622}, {0, 0, 1600, 960}},
        {"under the panel", {100, 800, 700, 300}, {100, 660, 700, 300}},
        {"past the right edge", {1500, 100, 700, 300}, {900, 100, 700, 300}},
        {"mostly on the left screen", {-500, 100, 700, 300}, {-700, 100, 700, 300}},
        {"on a screen no longer there", {3000, 2000, 700, 300}, {900, 660, 700, 300}},
        {"above and left of every screen", {-5000, -900, 700, 300}, {0, 0, 700, 300}},
        {"wider only", {-20, 20, 1700, 300}, {0, 20, 1600, 300}},
        {"negative size", {10, 10, -5, -5}, {10, 10, 0, 0}},
        {"sizes at the integer's limit", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {0, 0, 1600, 960}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fitIntoScreens(c.bounds, kScreens), c.fitted) << c.what;
    }
}

TEST(ScreenFitTest, WithoutScreensTheBoundsStay) {
    const ScreenRect bounds{-40, -30, 5000, 4000};
    EXPECT_EQ(fitIntoScreens(bounds, {}), bounds);
}

}  // namespace
}  // namespace tolvane
