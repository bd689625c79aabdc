// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/recording_grid.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tolvane {
namespace {

// Checks the grid's cells, row order and observer notices by building small grids, changing them
// and comparing the texts left behind. The permutation tests fill each cell with its own row
// number, so after a reorder the first column reads as the order itself. The notice tests attach a
// log that turns each callback into a word, which makes the number and order of callbacks
// comparable as a list. They detach the log at the end, because the grid is declared before it and
// so is destroyed after it.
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
        // Entry i of the order names the old row that goes to row i + 1: with {2, 3, 1, 5, 4} row
        // 1 gets old row 2 and row 3 gets old row 1. The heading row 0 is not part of the order.
        grid.permuteDataRows(c.order);
        EXPECT_EQ(firstColumn(grid), c.rows);
        // A reorder of column 0 alone would pass the check above, so a far column is read too.
        EXPECT_EQ(grid.cell(12, 1), c.rows[1]);
    }
}

TEST(RecordingGridTest, RefusesWhatIsNoPermutationAndKeepsTheRows) {
    // In turn: too short for three data rows, a repeated 1, the heading row 0, and a 4 beyond the
    // last row.
    const std::vector<std::vector<int>> bad = {{1, 2}, {1, 1, 2}, {0, 1, 2}, {1, 2, 4}};
    for (const auto& order : bad) {
        RecordingGrid grid = numberedGrid(3);
        EXPECT_THROW(grid.permuteDataRows(order), std::invalid_argument);
        EXPECT_EQ(firstColumn(grid), (std::vector<std::string>{"0", "1", "2", "3"}));
    }
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// Writes down each notice as one word.
class NoticeLog final : public GridObserver {
public:
    void rowCountAboutToChange(int, int) override { notices.push_back("count?"); }
    void rowCountChanged() override { notices.push_back("count"); }
    void cellChanged(int, int) override { notices.push_back("cell"); }
    void rowsRearranged() override { notices.push_back("rows"); }
    void columnWidthChanged(int) override { notices.push_back("width"); }
    void gridChanged() override { notices.push_back("grid"); }

    std::vector<std::string> notices;
};

// Inside a batch only widths are told; the outermost batch's end tells the rest once, and a
// batch that changed nothing tells nothing.
TEST(RecordingGridTest, BatchTellsTheObserverOnceAtTheOutermostEnd) {
    RecordingGrid grid;
    NoticeLog log;
    grid.setObserver(&log);
    {
        const GridChangeBatch outer(grid);
        {
            const GridChangeBatch inner(grid);
            grid.addRow();
            // A new grid has rows 0 and 1, so the row just added is row 2.
            grid.setCell(1, 2, "a");
        }
        EXPECT_TRUE(log.notices.empty());
        grid.setColumnWidth(0, 0);
        const std::vector<int> order{2, 1};
        grid.permuteDataRows(order);
        EXPECT_EQ(log.notices, std::vector<std::string>{"width"});
    }
    EXPECT_EQ(log.notices, (std::vector<std::string>{"width", "grid"}));
    // The "a" written to row 2 was moved to row 1 by the order {2, 1}: the batch held back the
    // notice, not the change.
    EXPECT_EQ(grid.cell(1, 1), "a");
    { const GridChangeBatch unused(grid); }
    grid.setCell(1, 1, "b");
    EXPECT_EQ(log.notices, (std::vector<std::string>{"width", "grid", "cell"}));
    grid.setObserver(nullptr);
}

// The taken rows come with the heading row, the widths stay, and the observer hears one notice.
TEST(RecordingGridTest, TakenRowsAreToldOnceAndLeaveTheWidths) {
    RecordingGrid source;
    source.setRowCount(3);
    source.setCell(1, 0, "heading");
    source.setCell(1, 2, "b");
    source.setColumnWidth(1, 7);
    RecordingGrid grid;
    grid.setCell(1, 1, "old");
    NoticeLog log;
    grid.setObserver(&log);
    grid.takeRows(source);
    EXPECT_EQ(log.notices, std::vector<std::string>{"grid"});
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(1, 0), "heading");
    EXPECT_EQ(grid.cell(1, 2), "b");
    EXPECT_NE(grid.columnWidth(1), 7);
    // The source now holds the grid's former rows, so taking is an exchange that also alters the
    // source.
    EXPECT_EQ(source.cell(1, 1), "old");
    grid.setObserver(nullptr);
}

}  // namespace
}  // namespace tolvane
