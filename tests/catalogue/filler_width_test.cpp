// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/filler_width.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using Widths = std::array<int, RecordingGrid::kColumnCount>;

// RecordingGrid's starting widths with column::Mark hidden (0). With a 1-pixel line each, all
// 13 columns take 1,004 pixels, column::Filler's own width counted as 0.
constexpr Widths kLayout = {0, 40, 48, 125, 87, 64, 64, 64, 72, 169, 131, 127, 64};

TEST(FillerWidthTest, GivesColumn12TheSpareWidth) {
    Widths wide12 = kLayout;
    wide12[12] = 500;
    Widths visibleMarks = kLayout;
    visibleMarks[0] = 64;
    const struct {
        const char* what;
        Widths widths;
        int left;
        int client;
        int expected;
    } cases[] = {
        {"all in view", kLayout, 1, 1200, 196},
        {"column 12 counts as 0", wide12, 1, 1200, 196},
        {"column 0 counts", visibleMarks, 1, 1200, 132},
        {"exact fit", kLayout, 1, 1004, 0},
        {"one pixel spare", kLayout, 1, 1005, 1},
        {"one pixel short", kLayout, 1, 1003, 0},
        {"too narrow", kLayout, 1, 500, 0},
        {"scrolled to column 5", kLayout, 5, 757, 57},
        {"zero client", kLayout, 1, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fillerWidth(c.widths, c.left, c.client), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace tolvane
