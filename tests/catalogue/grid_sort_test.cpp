// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/grid_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "catalogue/exchange_order.h"
#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"
#include "platform/text_collator.h"
#include "tests/catalogue/ascii_fold_collator.h"
#include "tests/support/literal_exchange_sort.h"

namespace tolvane {
namespace {

// A grid whose data rows hold texts in column col and their row number in every other column.
RecordingGrid gridWithColumn(int col, const std::vector<std::string>& texts) {
    RecordingGrid grid;
    // Row 0 is the heading row, so n texts need n + 1 rows, and texts[0] lands in row 1.
    grid.setRowCount(static_cast<int>(texts.size()) + 1);
    for (int row = 1; row < grid.rowCount(); ++row) {
        for (int c = 0; c < RecordingGrid::kColumnCount; ++c) {
            // The filler texts name both row and column, such as "2/5" for row 2, column 5, so a
            // cell that stayed behind when its row moved, or slid to another column, shows up in a
            // whole-row comparison.
            grid.setCell(c, row,
                         c == col ? texts[static_cast<std::size_t>(row - 1)]
                                  : std::to_string(row) + "/" + std::to_string(c));
        }
    }
    return grid;
}

void setListingHeadings(RecordingGrid& grid) {
    for (int col = 0; col < RecordingGrid::kColumnCount; ++col) {
        grid.setCell(col, 0, columnHeading(col));
    }
    // This marker sits on a column the tests do not sort, so that a press elsewhere has an old
    // marker to take away.
    grid.setCell(column::IndexPath, 0, "▼インデックスファイル名");
}

std::vector<std::string> headings(const RecordingGrid& grid) {
    const auto& row = grid.row(0);
    return {row.begin(), row.end()};
}

// The result starts at row 1: element i is the text of row i + 1.
std::vector<std::string> columnTexts(const RecordingGrid& grid, int col) {
    std::vector<std::string> texts;
    for (int row = 1; row < grid.rowCount(); ++row) texts.push_back(grid.cell(col, row));
    return texts;
}

// The heading itself carries the direction from one press to the next. Without a marker the first
// press sorts descending and sets "▼"; a heading with "▼" gives ascending and "▲"; "▲" gives
// descending again. The grid is therefore not rebuilt between presses.
TEST(SortTest, PressingAHeadingThreeTimesTogglesDirectionAndMarker) {
    RecordingGrid grid = gridWithColumn(column::Title, {"b", "c", "a"});
    setListingHeadings(grid);
    const test::AsciiFoldCollator collator;

    const struct {
        const char* heading;
        std::vector<std::string> order;
    } presses[] = {
        {"▼番組名", {"c", "b", "a"}}, {"▲番組名", {"a", "b", "c"}}, {"▼番組名", {"c", "b", "a"}}};
    for (const auto& press : presses) {
        sort(grid, column::Title, collator);
        std::vector<std::string> expected;
        for (int col = 0; col < RecordingGrid::kColumnCount; ++col) {
            expected.push_back(columnHeading(col));
        }
        // Every other heading is expected in its plain form, which also checks that the "▼" on
        // IndexPath is gone after the first press.
        expected[column::Title] = press.heading;
        EXPECT_EQ(headings(grid), expected);
        EXPECT_EQ(columnTexts(grid, column::Title), press.order);
    }
}

// One row leaves no pair to compare, but the headings must still be updated, so sorting may not
// return early before the marker step.
TEST(SortTest, OneRowListMovesNothingButMarkersChange) {
    RecordingGrid grid = gridWithColumn(column::Title, {"only"});
    setListingHeadings(grid);
    const RecordingGrid::Row before = grid.row(1);
    sort(grid, column::Title, test::AsciiFoldCollator());
    EXPECT_EQ(grid.row(1), before);
    EXPECT_EQ(grid.cell(column::Title, 0), "▼番組名");
    EXPECT_EQ(grid.cell(column::IndexPath, 0), "インデックスファイル名");
}

// The filler's heading has no text, so the marker is all it shows. Equal texts must not swap in
// either direction; as the sorted column cannot show a swap, the mark column's "1/0", "2/0", "3/0"
// serve as witnesses.
TEST(SortTest, EmptyFillerColumnSortsWithoutMovingRows) {
    RecordingGrid grid = gridWithColumn(column::Filler, {"", "", ""});
    const std::vector<std::string> marksBefore = columnTexts(grid, column::Mark);
    const test::AsciiFoldCollator collator;
    sort(grid, column::Filler, collator);
    EXPECT_EQ(grid.cell(column::Filler, 0), "▼");
    sort(grid, column::Filler, collator);
    EXPECT_EQ(grid.cell(column::Filler, 0), "▲");
    EXPECT_EQ(columnTexts(grid, column::Mark), marksBefore);
}

TEST(SortTest, MarkerIsTheFirstCharacterNotByte) {
    // "▽" shares its first two UTF-8 bytes with "▼" and "▲" but is no marker.
    RecordingGrid grid = gridWithColumn(column::Title, {"a"});
    grid.setCell(column::Title, 0, "▽x");
    grid.setCell(column::Station, 0, "▲局");
    // A heading starting with "▽" counts as unmarked, so the press sorts descending and puts "▼"
    // in front of it. From "▲局" the whole three-byte character has to go; cutting fewer bytes
    // would leave broken UTF-8.
    sort(grid, column::Title, test::AsciiFoldCollator());
    EXPECT_EQ(grid.cell(column::Title, 0), "▼▽x");
    EXPECT_EQ(grid.cell(column::Station, 0), "局");
}

// Texts are compared character by character, so "10 MB" comes before "9 MB" because '1' sorts
// before '9'. The date and time cases turn on the same kind of difference: '1' against '9' in the
// month, '2' against '9' in the hour.
TEST(SortTest, ComparesTextsNotNumbers) {
    const auto collator = makeLocaleCollator(LetterCase::Sensitive);
    const struct {
        int col;
        std::vector<std::string> ascending;
    } cases[] = {
        {column::Size, {"10 MB", "9 MB"}},
        {column::Date, {"2005/10/1(土)", "2005/9/30(金)"}},
        {column::StartTime, {"21時5分", "9時30分"}},
    };
    for (const auto& c : cases) {
        // The rows start in the reverse of the expected order, so a sort that did nothing would
        // fail.
        RecordingGrid grid = gridWithColumn(c.col, {c.ascending[1], c.ascending[0]});
        grid.setCell(c.col, 0, "▼");  // next press sorts ascending
        sort(grid, c.col, *collator);
        EXPECT_EQ(columnTexts(grid, c.col), c.ascending);
    }
}

// The star belongs to the recording, not to the position: it starts in row 1 with "a" and must end
// in row 2 with it. Otherwise a later action on marked rows would hit the wrong recording.
TEST(SortTest, SwapsWholeRowsMarkIncluded) {
    RecordingGrid grid = gridWithColumn(column::Title, {"a", "b"});
    grid.setCell(column::Mark, 1, "*");
    const RecordingGrid::Row first = grid.row(1);
    const RecordingGrid::Row second = grid.row(2);
    sort(grid, column::Title, test::AsciiFoldCollator());  // descending
    EXPECT_EQ(grid.row(1), second);
    EXPECT_EQ(grid.row(2), first);
}

// The fast order against the literal exchange sort of tests/support.

std::vector<int> randomKeys(std::mt19937& random, int n, int distinct) {
    // Both bounds are inclusive, hence distinct - 1. The value must be at least 1, and 1 makes all
    // keys equal. It is an upper limit: a short list may draw fewer different keys.
    std::uniform_int_distribution<int> pick(0, distinct - 1);
    std::vector<int> keys(static_cast<std::size_t>(n));
    for (int& key : keys) key = pick(random);
    return keys;
}

// Replaces each key by its place among the different keys: {7, 3, 7} reduces to {3, 7} and gives
// {1, 0, 1}. Equal keys share a rank and the ranks have no gaps. Sorting comes first because
// std::unique drops adjacent repeats only.
std::vector<int> denseRanks(const std::vector<int>& keys) {
    std::vector<int> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<int> ranks;
    for (int key : keys) {
        ranks.push_back(
            static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), key) - sorted.begin()));
    }
    return ranks;
}

// Ties are what make this order hard to match, because an exchange sort is not stable. Keys {2, 2,
// 1} ascending: position 0 swaps with position 2, giving the order 2, 1, 0, where a stable sort
// would give 2, 0, 1. The fast order gets ranks and the literal one raw keys, which is equivalent
// because ranks keep order and equality.
TEST(ExchangeOrderTest, EqualsTheLiteralExchangeSort) {
    std::mt19937 random(20050307);
    std::vector<std::vector<int>> lists = {{}, {5}, {3, 3}, {2, 1}, std::vector<int>(40, 7)};
    std::vector<int> distinct(60);
    std::iota(distinct.begin(), distinct.end(), 0);
    std::shuffle(distinct.begin(), distinct.end(), random);
    lists.push_back(distinct);
    for (int round = 0; round < 400; ++round) {
        // Lengths run from 2 to 71 with at most 6 different keys, so the longer lists are full of
        // ties.
        const int n = 2 + round % 70;
        lists.push_back(randomKeys(random, n, 1 + round % 6));
    }
    for (int distinctKeys : {2, 5, 40}) lists.push_back(randomKeys(random, 300, distinctKeys));
    for (const auto& keys : lists) {
        for (bool descending : {false, true}) {
            EXPECT_EQ(exchangeOrder(denseRanks(keys), descending),
                      test::literalExchangeOrder(keys, descending))
                << "descending " << descending << ", n " << keys.size();
        }
    }
}

TEST(SortTest, EqualsTheLiteralExchangeSortOnGrids) {
    std::mt19937 random(19);
    // Letter case folds, so several different texts compare equal.
    const std::vector<std::string> pool = {"a", "A", "b", "B", "ab", "", "テレビ", "Ab"};
    // Distinct texts, whose bytes order some subsets as the collators do and others not.
    const std::vector<std::string> paths = {"/r/200.svi",    "/r/7.svi",      "/r/1000.svi",
                                            "/r/A.svi",      "/r/a.svi",      "/r/b.svi",
                                            "/r/テレビ.svi", "/r/てれび.svi", "/r/_9.svi"};
    const test::AsciiFoldCollator fold;
    const auto locale = makeLocaleCollator(LetterCase::Sensitive);
    const std::vector<const TextCollator*> collators = {&fold, locale.get()};
    for (const TextCollator* collator : collators) {
        for (int round = 0; round < 120; ++round) {
            std::vector<std::string> texts;
            // Even rounds draw 3 to 62 texts with repeats from the pool; odd rounds take a
            // shuffled part of the distinct paths.
            if (round % 2 == 0) {
                std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
                for (int i = 0; i < 3 + round / 2; ++i) texts.push_back(pool[pick(random)]);
            } else {
                texts = paths;
                std::shuffle(texts.begin(), texts.end(), random);
                // Round is odd here, so the size is 3, 5, 7 or 9. It never exceeds the nine paths,
                // so resize does not pad with empty texts.
                texts.resize(2 + static_cast<std::size_t>(round) % (paths.size() - 1));
            }
            // The period of four gives both kinds of list both directions: rounds 0 and 1 descend,
            // 2 and 3 ascend.
            const bool descending = round % 4 < 2;
            RecordingGrid literal = gridWithColumn(column::Title, texts);
            // The fast sort takes its direction from the heading, the literal one from its
            // argument, so the heading is set to make them agree: none for descending, "▼" for
            // ascending.
            literal.setCell(column::Title, 0, descending ? "" : "▼");
            // The expected order is about speed, not result: a list whose bytes do not follow the
            // collator must still come out the same under either value.
            for (const LikelyOrder likely : {LikelyOrder::Unknown, LikelyOrder::Bytes}) {
                RecordingGrid fast = literal;
                sort(fast, column::Title, *collator, likely);
                RecordingGrid expected = literal;
                test::literalExchangeSort(expected, column::Title, descending, *collator);
                // Row 0 is left out because the fast sort rewrites the headings and the literal
                // one does not touch them.
                for (int row = 1; row < fast.rowCount(); ++row) {
                    ASSERT_EQ(fast.row(row), expected.row(row))
                        << "round " << round << " row " << row;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tolvane
