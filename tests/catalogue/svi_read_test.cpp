// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/svi_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"
#include "platform/directory_search.h"
#include "platform/disk_services.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/text_collator.h"
#include "tests/catalogue/ascii_fold_collator.h"
#include "tests/catalogue/fixed_directory_search.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/forwarding_file_system.h"
#include "tests/support/index_file_builder.h"
#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

// Checks SviRead(): which directory entries become rows, what the columns hold, how the rows are
// ordered and what is reported about entries that could not be read. The fixture lists a temporary
// directory through a file system that counts opens and can refuse a chosen path. Where a test
// needs names that do not exist, or a known order of entries, it swaps the directory search for a
// fixed list. The tests after the fixture's own run one listing in two ways, parallel against
// sequential or complete against one entry missing, and compare the outcomes. Several tests start
// from a used grid, because SviRead() fills the grid it is given and leaves parts of it alone.
class SviReadTest : public ::testing::Test {
protected:
    // Gives nullopt only when SviRead() gives no report, which is the case when no entry matched.
    // Entries that matched but could not be read still produce a report.
    std::optional<std::string> list(RecordingGrid& grid, const std::string& dir) {
        const auto report = SviRead(grid, dir, {m_search, m_files, *m_collator});
        if (!report) return std::nullopt;
        return report->statusText;
    }

    [[nodiscard]] std::string dir() const { return m_dir.path() + "/"; }

    test::TempDir m_dir;
    PosixDirectorySearch m_search;
    test::FaultyFileSystem m_files;
    std::unique_ptr<TextCollator> m_collator = makeLocaleCollator(LetterCase::Sensitive);
};

// A grid as an earlier listing and the user left it.
RecordingGrid usedGrid() {
    RecordingGrid grid;
    grid.setRowCount(3);
    // Every column gets its own text and width (column 3 holds "h3" and "old3" and is 13 wide), so
    // a value that was lost or moved can be traced to its column. Row 2 stays empty.
    for (int col = 0; col < RecordingGrid::kColumnCount; ++col) {
        grid.setCell(col, 0, "h" + std::to_string(col));
        grid.setCell(col, 1, "old" + std::to_string(col));
        grid.setColumnWidth(col, 10 + col);
    }
    grid.setCell(column::Mark, 1, "*");
    return grid;
}

std::vector<std::string> columnTexts(const RecordingGrid& grid, int col) {
    std::vector<std::string> texts;
    for (int row = 1; row < grid.rowCount(); ++row) texts.push_back(grid.cell(col, row));
    return texts;
}

// Includes the heading row, unlike columnTexts(), so that a comparison also notices changed
// headings.
std::vector<RecordingGrid::Row> rows(const RecordingGrid& grid) {
    std::vector<RecordingGrid::Row> all;
    for (int row = 0; row < grid.rowCount(); ++row) all.push_back(grid.row(row));
    return all;
}

TEST_F(SviReadTest, NothingMatchingChangesNothing) {
    m_dir.write("a.txt", "");
    m_dir.makeFolder("folder");
    for (const std::string& where : {dir(), dir() + "missing/"}) {
        RecordingGrid grid = usedGrid();
        // Headings and the width of the mark column are rewritten by a listing that finds
        // something, so both rows and widths are compared with this copy.
        const RecordingGrid before = grid;
        EXPECT_EQ(list(grid, where), std::nullopt);
        EXPECT_EQ(rows(grid), rows(before));
        EXPECT_EQ(grid.columnWidths(), before.columnWidths());
    }
}

TEST_F(SviReadTest, FillsOneRowPerIndexFileSortedDescendingByPath) {
    // The title holds "/" and ":" to show that the title column keeps them while the export name
    // turns each into an underscore.
    test::IndexFileBuilder()
        .title("a/b:c")
        .channel(0, 8)
        .start(2005, 3, 1, 7, 21, 5)
        .duration(3725)
        .size(734003200)
        .station("フジテレビ")
        .user("太郎")
        .writeTo(m_dir, "200503072105001");
    test::IndexFileBuilder().title("二番目").writeTo(m_dir, "200503082105001");
    test::IndexFileBuilder().title("").writeTo(m_dir, "abc");

    RecordingGrid grid = usedGrid();
    grid.setRowCount(2);  // the caller's cut
    EXPECT_EQ(list(grid, dir()), "3 個の番組を読み込んだよ");

    ASSERT_EQ(grid.rowCount(), 4);
    // Descending order puts the letters of "abc" above the digits, and the recording of the 8th
    // above that of the 7th.
    EXPECT_EQ(grid.cell(column::IndexPath, 1), dir() + "abc.svi");
    EXPECT_EQ(grid.cell(column::IndexPath, 2), dir() + "200503082105001.svi");
    EXPECT_EQ(grid.cell(column::IndexPath, 3), dir() + "200503072105001.svi");

    // Traces the values written above: 3725 seconds are 62 * 60 + 5, and 734003200 bytes are 700 *
    // 1048576. The third argument of start() is the weekday, so 1 shows as Monday beside day 7.
    const RecordingGrid::Row expected = {"",
                                         "TV 8",
                                         "フジテレビ",
                                         "a/b:c",
                                         "2005/3/7(月)",
                                         "21時5分",
                                         "62分5秒",
                                         "700 MB",
                                         "太郎",
                                         "a_b_c_200503072105001",
                                         dir() + "200503072105001.svi",
                                         dir() + "200503072105001/200503072105001.m2p",
                                         ""};
    EXPECT_EQ(grid.row(3), expected);
    // With an empty title only the joining underscore is left in front. The short name goes in
    // with its extension, unlike the 15-digit name of row 3, and the data path follows the same
    // pattern.
    EXPECT_EQ(grid.cell(column::ExportName, 1), "_abc.svi");
    EXPECT_EQ(grid.cell(column::DataPath, 1), dir() + "abc.svi/abc.svi.m2p");
    // Row 1 survived the cut and, wherever the sort took it, keeps its column::Filler text: no
    // listing writes that column.
    const auto filler = columnTexts(grid, column::Filler);
    EXPECT_EQ(std::count(filler.begin(), filler.end(), "old12"), 1);
    EXPECT_EQ(std::count(filler.begin(), filler.end(), ""), 2);
    // One open for each of the three files, so no file is read a second time for the sort or the
    // status.
    EXPECT_EQ(m_files.opens(), 3);
}

TEST_F(SviReadTest, ResetsHeadingsAndMarksColumn10) {
    test::IndexFileBuilder().writeTo(m_dir, "a");
    RecordingGrid fresh;
    ASSERT_TRUE(list(fresh, dir()));
    std::vector<std::string> expected;
    for (int col = 0; col < RecordingGrid::kColumnCount; ++col)
        expected.push_back(columnHeading(col));
    // Only the column the listing sorts by carries an arrow, and ▼ stands for descending.
    expected[column::IndexPath] = "▼インデックスファイル名";
    EXPECT_EQ(std::vector<std::string>(fresh.row(0).begin(), fresh.row(0).end()), expected);

    RecordingGrid used = usedGrid();
    ASSERT_TRUE(list(used, dir()));
    EXPECT_EQ(used.cell(column::Filler, 0), "h12");  // left alone
    EXPECT_EQ(used.cell(column::Mark, 0), "");
    EXPECT_EQ(used.cell(column::Mark, 1), "");
    // The mark column was 10 wide in the used grid and is hidden by the listing, while column 1
    // keeps its 11.
    EXPECT_EQ(used.columnWidth(column::Mark), 0);
    EXPECT_EQ(used.columnWidth(1), 11);
}

TEST_F(SviReadTest, AsksForEverySviEntryAndListsOddFiles) {
    // An empty result is enough here, since only the pattern and the mask passed to the search are
    // of interest.
    test::FixedDirectorySearch search({});
    RecordingGrid grid;
    (void)SviRead(grid, "/rec/", {search, m_files, *m_collator});
    EXPECT_EQ(search.wildcardPath(), "/rec/*.svi");
    EXPECT_EQ(search.mask(), 63u);

    test::IndexFileBuilder().writeTo(m_dir, ".hidden");
    const std::string readOnly = test::IndexFileBuilder().writeTo(m_dir, "readonly");
    ::chmod(readOnly.c_str(), 0444);
    m_dir.write("UPPER.SVI", "");
    m_dir.write("empty.svi", "");
    m_dir.write("ten.svi", std::string(10, '\x01'));
    // All five entries count: the hidden file, the read-only one, the one with an upper-case
    // extension and the two whose content is empty or just ten bytes. A file gets its row however
    // little it holds.
    EXPECT_EQ(list(grid, dir()), "5 個の番組を読み込んだよ");
    EXPECT_EQ(grid.rowCount(), 6);
}

TEST_F(SviReadTest, EmptyDirectoryListsTheCurrentOneWithRelativePaths) {
    test::IndexFileBuilder().writeTo(m_dir, "abc");
    // The working directory belongs to the whole process, so it is put back right after the
    // listing and before anything is checked.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(m_dir.path());
    RecordingGrid grid;
    const auto status = list(grid, "");
    std::filesystem::current_path(previous);

    EXPECT_EQ(status, "1 個の番組を読み込んだよ");
    // An empty directory puts nothing in front of the names, not even "./".
    EXPECT_EQ(grid.cell(column::IndexPath, 1), "abc.svi");
    EXPECT_EQ(grid.cell(column::DataPath, 1), "abc.svi/abc.svi.m2p");
}

// Entries that cannot be read get no row: a folder, a pipe, a dangling link. The listing goes
// on past them, shows the count of what it read and names each in the error text.
TEST_F(SviReadTest, EntriesThatCannotBeReadAreNamedAndTheRestIsListed) {
    test::IndexFileBuilder().title("one").writeTo(m_dir, "a");
    const std::string folder = m_dir.makeFolder("b.svi");
    const std::string pipe = m_dir.file("c.svi");
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // The listing has to recognise that this is no regular file without getting stuck on it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    std::filesystem::create_symlink(m_dir.file("nowhere"), m_dir.file("d.svi"));
    test::IndexFileBuilder().title("five").writeTo(m_dir, "e");
    // The list fixes the order of the entries, and the failures are expected in that same order.
    test::FixedDirectorySearch search({"a.svi", "b.svi", "c.svi", "d.svi", "e.svi"});
    RecordingGrid grid = usedGrid();
    grid.setRowCount(2);

    const auto report = SviRead(grid, dir(), {search, m_files, *m_collator});

    ASSERT_TRUE(report);
    EXPECT_EQ(report->read, 2);
    // Path order is descending, so e.svi comes before a.svi, with no gap where the three
    // unreadable entries stood.
    EXPECT_EQ(columnTexts(grid, column::Title), (std::vector<std::string>{"five", "one"}));
    EXPECT_EQ(columnTexts(grid, column::Mark), (std::vector<std::string>{"", ""}));
    // With several failures the status line gives only their number, and the names move to the
    // error text, one on each line.
    EXPECT_EQ(report->statusText, "2 個の番組を読み込んだよ / 読み込めなかったファイル 3 個");
    const std::vector<std::string> failures = {
        "ファイルを開けません '" + folder + "': 通常のファイルではありません",
        "ファイルを開けません '" + pipe + "': 通常のファイルではありません",
        "ファイルを開けません '" + dir() + "d.svi': No such file or directory"};
    EXPECT_EQ(report->failures, failures);
    EXPECT_EQ(report->errorText, "次のファイルを読み込めませんでした:\n" + failures[0] + "\n" +
                                     failures[1] + "\n" + failures[2]);
}

TEST_F(SviReadTest, OneEntryThatCannotBeReadIsNamedInTheStatusLine) {
    test::IndexFileBuilder().title("one").writeTo(m_dir, "a");
    test::IndexFileBuilder().title("three").writeTo(m_dir, "c");
    test::FixedDirectorySearch search({"a.svi", "b.svi", "c.svi"});
    // No b.svi exists on disk, but the error set here is the one reported, which makes the
    // expected text independent of the system's messages.
    m_files.failOpening(dir() + "b.svi", IoError(dir() + "b.svi", "open", "refused by the test"));
    RecordingGrid grid;

    const auto report = SviRead(grid, dir(), {search, m_files, *m_collator});

    ASSERT_TRUE(report);
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(column::Title, 1), "three");
    EXPECT_EQ(grid.cell(column::Title, 2), "one");
    EXPECT_EQ(report->statusText,
              "2 個の番組を読み込んだよ / open '" + dir() + "b.svi': refused by the test");
    // A single failure is already told in full by the status line, so there is no separate error
    // text.
    EXPECT_EQ(report->errorText, "");
    // An unreadable entry does not keep the listing from being sorted and its heading from getting
    // the arrow.
    EXPECT_EQ(grid.cell(column::IndexPath, 0), "▼インデックスファイル名");
    // The refused open counts too: a.svi, b.svi and c.svi make three.
    EXPECT_EQ(m_files.opens(), 3);
}

// When nothing could be read, row 1 is left empty rather than half filled.
TEST_F(SviReadTest, NothingReadableLeavesAnEmptyRow) {
    // The folder's name matches the pattern, so the search finds it and a report follows with a
    // count of zero. That differs from finding nothing, where there is no report and the old row
    // stays.
    m_dir.makeFolder("x.svi");
    RecordingGrid grid = usedGrid();
    grid.setRowCount(2);
    const auto report = SviRead(grid, dir(), {m_search, m_files, *m_collator});
    ASSERT_TRUE(report);
    EXPECT_EQ(report->read, 0);
    EXPECT_EQ(grid.rowCount(), 2);
    // Stops at the data path because a listing does not write the filler column behind it, where
    // the old text may remain.
    for (int col = column::Mark; col <= column::DataPath; ++col) {
        EXPECT_EQ(grid.cell(col, 1), "") << col;
    }
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// What a listing leaves in the grid and what it reports.
struct ListingOutcome {
    std::vector<RecordingGrid::Row> rows;
    std::string statusText;
    std::vector<std::string> failures;
};

// Starts from a new grid each time, so two outcomes can be compared without traces of an earlier
// listing. Without a report the status and the failures stay empty.
ListingOutcome listWith(const std::string& dir, const DirectorySearch& search,
                        const FileSystem& files, const TextCollator& collator) {
    RecordingGrid grid;
    ListingOutcome outcome;
    if (const auto report = SviRead(grid, dir, {search, files, collator})) {
        outcome.statusText = report->statusText;
        outcome.failures = report->failures;
    }
    for (int row = 0; row < grid.rowCount(); ++row) outcome.rows.push_back(grid.row(row));
    return outcome;
}

// A long listing is read by several threads; the rows, their order, the status and the entries
// that could not be read are those of reading one file after the other.
TEST(SviReadInParallel, ListsAsReadingOneAfterTheOther) {
    test::TempDir dir;
    std::vector<std::string> names;
    for (int i = 0; i < 1500; ++i) {
        // 7919 and 1500 share no factor, so the remainder takes each value from 0 to 1499 exactly
        // once. The names are therefore distinct but not in sorted order: i = 1 gives 419 and i =
        // 2 gives 838.
        const std::string name = "2005" + std::to_string(100000000 + (i * 7919) % 1500);
        test::IndexFileBuilder()
            .title("番組" + std::to_string(i % 97))
            .station(i % 3 == 0 ? "ＮＨＫ" : "テレビ東京")
            .channel(static_cast<std::uint16_t>(i % 2), static_cast<std::uint16_t>(i % 13))
            .size(static_cast<std::int64_t>(i) << 20)
            .writeTo(dir, name);
        names.push_back(name + ".svi");
    }
    const PosixFileSystem parallel;
    const test::ForwardingFileSystem oneAfterTheOther;
    // Both conditions must hold, or the comparison below would set two runs of the same kind
    // against each other.
    ASSERT_TRUE(parallel.readsInParallel());
    ASSERT_FALSE(oneAfterTheOther.readsInParallel());
    const auto collator = makeLocaleCollator(LetterCase::Sensitive);

    std::vector<std::string> withMissing = names;
    // Inserting at 10 afterwards moves this entry on to position 1001. The two failures thus lie
    // far apart, and they must be reported in list order whichever thread meets its entry first.
    withMissing.insert(withMissing.begin() + 1000, "missing.svi");
    withMissing.insert(withMissing.begin() + 10, "gone.svi");
    for (const auto& listed : {names, withMissing}) {
        const test::FixedDirectorySearch search(listed);
        const ListingOutcome expected =
            listWith(dir.path() + "/", search, oneAfterTheOther, *collator);
        const ListingOutcome actual = listWith(dir.path() + "/", search, parallel, *collator);
        // The heading and the 1500 readable files, in both rounds: the two missing entries add no
        // rows.
        EXPECT_EQ(actual.rows.size(), names.size() + 1);
        EXPECT_EQ(actual.rows, expected.rows);
        EXPECT_EQ(actual.statusText, expected.statusText);
        EXPECT_EQ(actual.failures, expected.failures);
    }
    const ListingOutcome missing =
        listWith(dir.path() + "/", test::FixedDirectorySearch(withMissing), parallel, *collator);
    // Checked first because the next lines index into the list.
    ASSERT_EQ(missing.failures.size(), 2U);
    EXPECT_NE(missing.failures[0].find("gone.svi"), std::string::npos);
    EXPECT_NE(missing.failures[1].find("missing.svi"), std::string::npos);
}

// The order a listing works out from the paths while it reads is the order its sort of the
// filled rows gives, which a listing with an entry that cannot be read falls back on; names that
// collate alike (here, in another case) keep the exchange sort's order too.
TEST(SviReadSort, OrderWorkedOutWhileReadingIsTheSortsOrder) {
    test::TempDir dir;
    std::vector<std::string> names;
    for (const std::string name : {"b", "A", "c", "a", "B", "C", "d", "2", "D", "1"}) {
        for (int copy = 0; copy < 8; ++copy) {
            // Gives eight files for each name, such as b0 to b3 and b0x to b3x, 80 in all. Since
            // "b" and "B" both occur, b0.svi and B0.svi are separate files that the folding
            // collator treats as equal.
            const std::string file = name + std::to_string(copy % 4) + (copy < 4 ? "" : "x");
            test::IndexFileBuilder().title(file).writeTo(dir, file);
            names.push_back(file + ".svi");
        }
    }
    std::vector<std::string> withMissing = names;
    // Appended at the end so that the readable entries keep their starting positions. An exchange
    // sort is not stable, so where equal names end up depends on those positions.
    withMissing.push_back("missing.svi");
    const PosixFileSystem files;
    const test::AsciiFoldCollator collator;
    const ListingOutcome everyEntry =
        listWith(dir.path() + "/", test::FixedDirectorySearch(names), files, collator);
    const ListingOutcome oneMissing =
        listWith(dir.path() + "/", test::FixedDirectorySearch(withMissing), files, collator);
    // Shows that the second listing really met the unreadable entry and so took the fallback sort.
    ASSERT_EQ(oneMissing.failures.size(), 1U);
    EXPECT_EQ(everyEntry.rows, oneMissing.rows);
}

}  // namespace
}  // namespace tolvane
