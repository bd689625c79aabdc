// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/marks.h"

#include <gtest/gtest.h>

#include "catalogue/recording_grid.h"
#include "platform/text_collator.h"

namespace tolvane {
namespace {

// Checks how the mark in column 0 is toggled, how it decides a row's look, and what pressing a
// cell does. The first two tests set one mark in a fresh grid for each case; the press tests share
// a fixture with two titled rows and go through pressCell, which sorts on the heading row and
// toggles marks on data rows. A mark counts only when the whole text matches, so " *" toggles to
// "*" as any other text does.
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
        EXPECT_EQ(isMarked(grid, 1), std::string(c.after) == "*");
    }
}

// Neither upper case nor a leading space is forgiven: "X" and " -" look plain.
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
    // The titles start in ascending order, so the first heading press, which sorts descending,
    // visibly swaps them.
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
    // The left press sorts descending and brings "b" up; the other button then sorts the same grid
    // ascending. The heading's "▲" confirms that both presses counted.
    for (bool left : {true, false}) {
        pressCell(m_grid, 3, 0, left, *m_collator);
        EXPECT_EQ(m_grid.cell(3, 1), left ? "b" : "a");
    }
    EXPECT_EQ(m_grid.cell(3, 0), "▲番組名");
}

// The press lands in the title column, yet it toggles the mark of the whole row. The other button
// goes first, while a wrong toggle would still show as a star.
TEST_F(PressCellTest, OnlyALeftPressOnADataRowToggles) {
    pressCell(m_grid, 3, 2, false, *m_collator);
    EXPECT_FALSE(isMarked(m_grid, 2));
    pressCell(m_grid, 3, 2, true, *m_collator);
    EXPECT_TRUE(isMarked(m_grid, 2));
}

TEST_F(PressCellTest, OutsideTheGridNothingHappens) {
    const RecordingGrid before = m_grid;
    // One step beyond each edge: column 13 and row 3 equal the counts, so they are the first
    // invalid ones. Row -1 must not be taken for the heading.
    for (auto [column, row] : {std::pair{-1, 1}, {13, 1}, {3, 3}, {3, -1}}) {
        pressCell(m_grid, column, row, true, *m_collator);
    }
    for (int row = 0; row < 3; ++row) EXPECT_EQ(m_grid.row(row), before.row(row));
}

}  // namespace
}  // namespace tolvane
