// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/list_reload.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"
#include "catalogue/svi_read.h"
#include "platform/directory_search.h"
#include "platform/disk_services.h"
#include "platform/file_system.h"
#include "platform/text_collator.h"
#include "tests/support/index_file_builder.h"
#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

// Runs reload() on a grid that still holds an earlier listing and checks what remains of it once
// real index files in a temporary directory have been read. The constructor fills four data rows
// with stars and titles, so anything that survives from the old listing shows up. Tests write
// files into m_dir, call reloadFrom() and then look at m_grid.
class ListReloadTest : public ::testing::Test {
protected:
    ListReloadTest() {
        m_grid.setRowCount(5);
        for (int row = 1; row < 5; ++row) {
            m_grid.setCell(column::Mark, row, "*");
            m_grid.setCell(column::Title, row, "old" + std::to_string(row));
        }
    }

    // Keeps "nothing listed" (nullopt) apart from a report, so a test can tell a missing status
    // from an empty one.
    std::optional<std::string> reloadFrom(const std::string& dir) {
        const auto report = reload(m_grid, dir, {m_search, m_files, *m_collator});
        if (!report) return std::nullopt;
        return report->statusText;
    }

    [[nodiscard]] std::string dir() const { return m_dir.path() + "/"; }

    test::TempDir m_dir;
    PosixDirectorySearch m_search;
    PosixFileSystem m_files;
    std::unique_ptr<TextCollator> m_collator = makeLocaleCollator(LetterCase::Sensitive);
    RecordingGrid m_grid;
};

TEST_F(ListReloadTest, RowsOfTheEarlierListingGoAndTheFoundFilesAreListed) {
    test::IndexFileBuilder().title("new").writeTo(m_dir, "200501010000001");
    EXPECT_EQ(reloadFrom(dir()), "1 個の番組を読み込んだよ");
    // The five rows have shrunk to the heading and the single file found. The assertion stops the
    // test here because the cells below are read from row 1.
    ASSERT_EQ(m_grid.rowCount(), 2);
    EXPECT_EQ(m_grid.cell(column::Title, 1), "new");
    EXPECT_EQ(m_grid.cell(column::Mark, 1), "");
    EXPECT_EQ(m_grid.cell(column::IndexPath, 1), dir() + "200501010000001.svi");
}

TEST_F(ListReloadTest, NothingFoundLeavesOneEmptyRowAndTheStatusAlone) {
    m_grid.setCell(column::Title, 0, "▲番組名");
    for (const std::string& where : {dir(), dir() + "missing/"}) {
        // Each round needs its own old row, since the round before has already emptied row 1.
        m_grid.setRowCount(3);
        m_grid.setCell(column::Mark, 1, "*");
        m_grid.setCell(column::IndexPath, 1, "/old/a.svi");
        EXPECT_EQ(reloadFrom(where), std::nullopt);
        ASSERT_EQ(m_grid.rowCount(), 2);
        EXPECT_EQ(m_grid.row(1), RecordingGrid::Row{}) << where;
        EXPECT_EQ(m_grid.cell(column::Title, 0), "▲番組名");
    }
}

}  // namespace
}  // namespace tolvane
