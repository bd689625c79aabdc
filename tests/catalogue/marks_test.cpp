// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/marks.h"

#include <gtest/gtest.h>

#include <iterator>

#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"
#include "platform/text_collator.h"

namespace tolvane {
namespace {

// Checks how the mark text in column 0 is toggled, shown and changed in bulk, and how a press on a
// cell leads either to a sort or to a toggle. The small tests set up one row each, while
// PressCellTest keeps a three-row grid with a heading that can be sorted. The tests that mark or
// unmark everything share one table of cases, which markAllGrid() turns into rows and
// expectMarks() compares afterwards. They also count the observer's notices, because a bulk change
// has to be announced once and not cell by cell.
TEST(MarksTest, ToggleTurnsOnlyTheStarIntoEmpty) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {{"", "*"}, {"*", ""}, {"-", "*"}, {"x", "*"}, {" *", "*"}};
    for (const auto& c : cases) {
        RecordingGrid grid;
        grid.setCell(0, 1, c.before);
        toggleMark(grid, 1);
        EXPECT_EQ(grid.cell(0, 1), c.after) << "before: '" << c.before << "'";
        // Follows the new text, not the old one: " *" was no star, so it becomes "*" and the row
        // is marked, while "*" becomes empty and the row is not.
        EXPECT_EQ(isMarked(grid, 1), std::string(c.after) == "*");
    }
}

// The comparison is exact in case and spacing, so "X" and " -" look as plain as an empty mark.
TEST(MarksTest, OnlyTheExactMarksGiveTheirLook) {
    const struct {
        const char* mark;
        RowLook look;
    } cases[] = {{"*", RowLook::Marked}, {"-", RowLook::Deleted}, {"x", RowLook::DeletionFailed},
                 {"", RowLook::Plain},   {"X", RowLook::Plain},   {" -", RowLook::Plain}};
    for (const auto& c : cases) {
        RecordingGrid grid;
        grid.setCell(0, 1, c.mark);
        EXPECT_EQ(rowLook(grid, 1), c.look) << c.mark;
    }
}

class PressCellTest : public ::testing::Test {
protected:
    PressCellTest() {
        m_grid.setRowCount(3);
        m_grid.setCell(3, 0, "番組名");
        m_grid.setCell(3, 1, "a");
        m_grid.setCell(3, 2, "b");
    }

    RecordingGrid m_grid;
    std::unique_ptr<TextCollator> m_collator = makeLocaleCollator(LetterCase::Sensitive);
};

TEST_F(PressCellTest, HeadingSortsWithAnyButton) {
    // Both presses act on the same grid. The first one sorts descending and puts "b" in row 1; the
    // second, with the other button, reverses that to "a" and leaves the ▲ of an ascending sort in
    // the heading.
    for (bool left : {true, false}) {
        pressCell(m_grid, 3, 0, left, *m_collator);
        EXPECT_EQ(m_grid.cell(3, 1), left ? "b" : "a");
    }
    EXPECT_EQ(m_grid.cell(3, 0), "▲番組名");
}

TEST_F(PressCellTest, OnlyALeftPressOnADataRowToggles) {
    pressCell(m_grid, 3, 2, false, *m_collator);
    EXPECT_FALSE(isMarked(m_grid, 2));
    // The press lands in column 3, yet it is the mark of row 2 that changes.
    pressCell(m_grid, 3, 2, true, *m_collator);
    EXPECT_TRUE(isMarked(m_grid, 2));
}

TEST_F(PressCellTest, OutsideTheGridNothingHappens) {
    const RecordingGrid before = m_grid;
    // With 13 columns and 3 rows, each pair misses the grid by exactly one step on one side.
    for (auto [column, row] : {std::pair{-1, 1}, {13, 1}, {3, 3}, {3, -1}}) {
        pressCell(m_grid, column, row, true, *m_collator);
    }
    for (int row = 0; row < 3; ++row) EXPECT_EQ(m_grid.row(row), before.row(row));
}

// Rows of one list: {index file, mark before, after markAllRecordings, after unmarkAll}, each
// applied to the marks before.
struct MarkAllCase {
    const char* indexFile;
    const char* before;
    const char* allMarked;
    const char* allUnmarked;
};
// A failed deletion ("x") is taken by marking all but kept by unmarking, and a deleted recording
// ("-") is kept by both. Rows without an index file are no recordings, so even an empty mark stays
// empty there.
constexpr MarkAllCase kMarkAllCases[] = {
    {"1.svi", "", "*", ""},   {"2.svi", "*", "*", ""},  {"3.svi", "x", "*", "x"},
    {"4.svi", "-", "-", "-"}, {"5.svi", "?", "*", "?"}, {"", "", "", ""},
    {"", "-", "-", "-"},
};

// Counts the notices a grid gives.
class NoticeCount final : public GridObserver {
public:
    // Single-cell and whole-grid notices are counted separately, which tells a bulk change from a
    // row-by-row one.
    int cells = 0;
    int wholeGrid = 0;
    void rowCountAboutToChange(int, int) override {}
    void rowCountChanged() override {}
    void cellChanged(int, int) override { ++cells; }
    void rowsRearranged() override {}
    void columnWidthChanged(int) override {}
    void gridChanged() override { ++wholeGrid; }
};

RecordingGrid markAllGrid() {
    RecordingGrid grid;
    // One row more than there are cases, because row 0 is the heading: seven cases fill rows 1 to
    // 7.
    grid.setRowCount(static_cast<int>(std::size(kMarkAllCases)) + 1);
    int row = 1;
    for (const MarkAllCase& c : kMarkAllCases) {
        grid.setCell(column::IndexPath, row, c.indexFile);
        grid.setCell(column::Mark, row, c.before);
        ++row;
    }
    return grid;
}

// The member pointer picks the expected column of the table, so the same walk serves marking and
// unmarking.
void expectMarks(const RecordingGrid& grid, const char* MarkAllCase::*after) {
    int row = 1;
    for (const MarkAllCase& c : kMarkAllCases) {
        EXPECT_EQ(grid.cell(column::Mark, row), c.*after)
            << "row " << row << " ('" << c.indexFile << "', '" << c.before << "')";
        ++row;
    }
}

TEST(MarksTest, MarkAllTakesEveryListedRecordingButTheDeletedOnes) {
    RecordingGrid grid = markAllGrid();
    NoticeCount notices;
    // Attached only after the grid is filled, so the notices from filling it are not counted.
    grid.setObserver(&notices);
    markAllRecordings(grid);
    expectMarks(grid, &MarkAllCase::allMarked);
    EXPECT_EQ(notices.cells, 0);
    EXPECT_EQ(notices.wholeGrid, 1);
}

TEST(MarksTest, UnmarkAllEmptiesOnlyTheStars) {
    RecordingGrid grid = markAllGrid();
    NoticeCount notices;
    grid.setObserver(&notices);
    unmarkAll(grid);
    expectMarks(grid, &MarkAllCase::allUnmarked);
    // In this table only the star of 2.svi goes, and even that single change is told as a
    // whole-grid notice.
    EXPECT_EQ(notices.cells, 0);
    EXPECT_EQ(notices.wholeGrid, 1);
}

TEST(MarksTest, AListHoldsRecordingsWhenARowNamesAnIndexFile) {
    RecordingGrid grid;
    EXPECT_FALSE(holdsRecordings(grid));
    EXPECT_FALSE(isRecordingRow(grid, 1));
    // Only the index path makes a row a recording; a title does not.
    grid.setCell(column::Title, 1, "a title alone");
    EXPECT_FALSE(holdsRecordings(grid));
    grid.addRow();
    grid.setCell(column::IndexPath, 2, "2.svi");
    EXPECT_TRUE(holdsRecordings(grid));
    EXPECT_FALSE(isRecordingRow(grid, 0));  // the heading
    EXPECT_FALSE(isRecordingRow(grid, 3));  // past the end
}

}  // namespace
}  // namespace tolvane
