// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/recording_grid.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tolvane {
namespace {

RecordingGrid numberedGrid(int rows) {
    RecordingGrid grid;
    grid.setRowCount(rows + 1);
    for (int row = 0; row <= rows; ++row) {
        for (int col = 0; col < RecordingGrid::kColumnCount; ++col) {
            grid.setCell(col, row, std::to_string(row));
        }
    }
    return grid;
}

std::vector<std::string> firstColumn(const RecordingGrid& grid) {
    std::vector<std::string> texts;
    for (int row = 0; row < grid.rowCount(); ++row) texts.push_back(grid.cell(0, row));
    return texts;
}

TEST(RecordingGridTest, PermutesWholeDataRowsInPlace) {
    const struct {
        std::vector<int> order;
        std::vector<std::string> rows;
    } cases[] = {
        {{1, 2, 3, 4, 5}, {"0", "1", "2", "3", "4", "5"}},
        {{5, 4, 3, 2, 1}, {"0", "5", "4", "3", "2", "1"}},
        {{2, 3, 1, 5, 4}, {"0", "2", "3", "1", "5", "4"}},
    };
    for (const auto& c : cases) {
        RecordingGrid grid = numberedGrid(5);
        grid.permuteDataRows(c.order);
        EXPECT_EQ(firstColumn(grid), c.rows);
        EXPECT_EQ(grid.cell(12, 1), c.rows[1]);
    }
}

TEST(RecordingGridTest, RefusesWhatIsNoPermutationAndKeepsTheRows) {
    const std::vector<std::vector<int>> bad = {{1, 2}, {1, 1, 2}, {0, 1, 2}, {1, 2, 4}};
    for (const auto& order : bad) {
        RecordingGrid grid = numberedGrid(3);
        EXPECT_THROW(grid.permuteDataRows(order), std::invalid_argument);
        EXPECT_EQ(firstColumn(grid), (std::vector<std::string>{"0", "1", "2", "3"}));
    }
}

}  // namespace
}  // namespace tolvane
