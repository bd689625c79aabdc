// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/tolvane_list/grid_text.h"

#include <gtest/gtest.h>

#include "catalogue/recording_grid.h"

namespace tolvane {
namespace {

// Checks that cells are escaped, so that a tab or line break inside one cannot pass for a
// separator, and that gridText prints rows up to the given index.
TEST(GridTextTest, EscapesCellsAndSeparatesByTabs) {
    EXPECT_EQ(escapeCell("a\tb\nc\rd\\e番組"), "a\\tb\\nc\\rd\\\\e番組");

    RecordingGrid grid;
    grid.setCell(1, 0, "チャンネル");
    grid.setCell(12, 1, "x\ty");
    // Thirteen columns need twelve tabs: one before column 1 and eleven after it.
    EXPECT_EQ(gridText(grid, 0), "\tチャンネル" + std::string(11, '\t') + "\n");
    EXPECT_EQ(gridText(grid, 1),
              "\tチャンネル" + std::string(11, '\t') + "\n" + std::string(12, '\t') + "x\\ty\n");
}

}  // namespace
}  // namespace tolvane
