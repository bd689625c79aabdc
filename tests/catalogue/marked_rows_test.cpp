// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/marked_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"

namespace tolvane {
namespace {

// A grid whose data rows carry the given marks, row 1 first; the heading's mark cell holds "*"
// so that a walk that looked at row 0 would show it.
RecordingGrid gridWithMarks(const std::vector<std::string>& marks) {
    RecordingGrid grid;
    // marks[0] belongs to row 1, below the heading, so the grid has one row more than there are
    // marks.
    grid.setRowCount(static_cast<int>(marks.size()) + 1);
    grid.setCell(column::Mark, 0, "*");
    for (std::size_t i = 0; i < marks.size(); ++i) {
        grid.setCell(column::Mark, static_cast<int>(i) + 1, marks[i]);
    }
    return grid;
}

// The mark must equal "*" as a whole: " *" and "**" do not count. In the eight-row case that
// leaves rows 1, 4 and 8.
TEST(ForEachMarkedRowTest, VisitsExactStarsTopToBottomAndNeverTheHeading) {
    const struct {
        std::vector<std::string> marks;
        std::vector<int> visited;
    } cases[] = {
        {{""}, {}},
        {{"*"}, {1}},
        {{"*", "", "-", "*", "x", " *", "**", "*"}, {1, 4, 8}},
    };
    for (const auto& c : cases) {
        const RecordingGrid grid = gridWithMarks(c.marks);
        std::vector<int> visited;
        // This visitor returns nothing, which means go on; one that returns bool can end the walk.
        forEachMarkedRow(grid, [&](int row) { visited.push_back(row); });
        EXPECT_EQ(visited, c.visited) << "rows: " << c.marks.size();
    }
}

// Row 2 answers false after it was recorded, so it counts as visited, and row 3 is not reached.
TEST(ForEachMarkedRowTest, AVisitReturningFalseEndsTheWalk) {
    const RecordingGrid grid = gridWithMarks({"*", "*", "*"});
    std::vector<int> visited;
    forEachMarkedRow(grid, [&](int row) {
        visited.push_back(row);
        return row < 2;
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 2}));
}

// The last row is fixed when the walk begins. If the walk followed the growing count, each visit
// would add another marked row and it would never end. The final 5 is the heading, two old rows
// and two new ones.
TEST(ForEachMarkedRowTest, RowsAddedDuringTheWalkAreNotVisited) {
    RecordingGrid grid = gridWithMarks({"*", "*"});
    std::vector<int> visited;
    forEachMarkedRow(grid, [&](int row) {
        visited.push_back(row);
        grid.addRow();
        grid.setCell(column::Mark, grid.rowCount() - 1, "*");
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 2}));
    EXPECT_EQ(grid.rowCount(), 5);
}

// Marks may not be collected beforehand. The visit to row 1 clears row 2 and stars row 3, so row 2
// is passed over and row 3, unmarked at the start, is visited.
TEST(ForEachMarkedRowTest, EachMarkIsReadWhenItsRowComesUp) {
    RecordingGrid grid = gridWithMarks({"*", "*", ""});
    std::vector<int> visited;
    forEachMarkedRow(grid, [&](int row) {
        visited.push_back(row);
        grid.setCell(column::Mark, row, "-");  // what deletion writes
        if (row == 1) {
            grid.setCell(column::Mark, 2, "");
            grid.setCell(column::Mark, 3, "*");
        }
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 3}));
}

// Three rows leave data rows 1 and 2, so the walk must also check the current count before each
// row; going on to row 3 would read a cell that no longer exists.
TEST(ForEachMarkedRowTest, AListCutShortEndsTheWalkAtItsNewEnd) {
    RecordingGrid grid = gridWithMarks({"*", "*", "*", "*"});
    std::vector<int> visited;
    forEachMarkedRow(grid, [&](int row) {
        visited.push_back(row);
        if (row == 1) grid.setRowCount(3);
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace tolvane
