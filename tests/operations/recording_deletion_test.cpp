// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/recording_deletion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/directory_search.h"
#include "platform/file_system.h"
#include "tests/support/grid_rows.h"
#include "tests/support/memory_tree.h"
#include "tests/support/scripted_deletion_windows.h"
#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using test::ScriptedDeletionWindows;

class DeleteTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_tree.addFolder("/r");
        for (const std::string folder : {"/r/AAAAAAAAAAAAAAA", "/r/BBBBBBBBBBBBBBB"}) {
            m_tree.addFile(folder + ".svi");
            m_tree.addFolder(folder);
            m_tree.addFile(folder + "/data.m2p");
        }
    }
    test::GridRow row(const std::string& mark, const std::string& indexFile) const {
        return {mark, "", "", indexFile, ""};
    }
    // The tree is passed both as directory search and as file system, so a deletion shows at once
    // in the next search. The result is the text for the error box, empty when there is none to
    // show.
    std::string run(RecordingGrid& grid, const std::string& indexDir) {
        return deleteMarkedRecordings(grid, indexDir, m_tree, m_tree, m_windows).errorText();
    }

    test::MemoryTree m_tree;
    ScriptedDeletionWindows m_windows;
};

TEST_F(DeleteTest, MarkedRowsLoseFolderAndIndexFileAndShowTheOutcome) {
    // The second argument makes this file refuse deletion, so its row has to fail while the other
    // marked row succeeds.
    m_tree.addFile("/r/ro.svi", true);
    RecordingGrid grid =
        test::gridWithRows({row("*", "/r/AAAAAAAAAAAAAAA.svi"), row("", "/r/BBBBBBBBBBBBBBB.svi"),
                            row("*", "/r/ro.svi"), row("x", "/r/BBBBBBBBBBBBBBB.svi")});
    run(grid, "");
    EXPECT_FALSE(m_tree.has("/r/AAAAAAAAAAAAAAA/data.m2p"));
    EXPECT_FALSE(m_tree.has("/r/AAAAAAAAAAAAAAA"));
    EXPECT_FALSE(m_tree.has("/r/AAAAAAAAAAAAAAA.svi"));
    EXPECT_TRUE(m_tree.has("/r/BBBBBBBBBBBBBBB/data.m2p"));
    EXPECT_TRUE(m_tree.has("/r/ro.svi"));
    // Without a reload the last text sums the rows up.
    EXPECT_THAT(m_windows.statusTexts,
                ElementsAre("/r/AAAAAAAAAAAAAAA.svi", "削除失敗 /r/ro.svi",
                            "1 件を削除しました、1 件は削除できませんでした (削除失敗 /r/ro.svi)"));
    // A deleted row shows - and a failed one x, while the unmarked row stays empty. The x in row 4
    // was there before the run and does not count as a mark, which is why the second recording is
    // still whole.
    EXPECT_EQ(grid.cell(0, 1), "-");
    EXPECT_EQ(grid.cell(0, 2), "");
    EXPECT_EQ(grid.cell(0, 3), "x");
    EXPECT_EQ(grid.cell(0, 4), "x");
    EXPECT_THAT(m_windows.reloads, IsEmpty());
}

// A folder that could not go keeps its index file, so nothing is left that no index file names.
TEST_F(DeleteTest, IndexFileStaysWhenItsFolderCannotGoEntirely) {
    // A mount point inside the folder cannot be removed, which makes this the folder that cannot
    // go.
    m_tree.addMountPoint("/r/AAAAAAAAAAAAAAA/disk");
    RecordingGrid grid = test::gridWithRows(
        {row("*", "/r/AAAAAAAAAAAAAAA.svi"), row("*", "/r/BBBBBBBBBBBBBBB.svi")});
    run(grid, "");
    EXPECT_TRUE(m_tree.has("/r/AAAAAAAAAAAAAAA.svi"));
    // The data file stays too, so a folder that cannot go entirely is not left half emptied.
    EXPECT_TRUE(m_tree.has("/r/AAAAAAAAAAAAAAA/data.m2p"));
    EXPECT_FALSE(m_tree.has("/r/BBBBBBBBBBBBBBB.svi"));
    EXPECT_THAT(m_windows.statusTexts,
                ElementsAre("削除失敗 /r/AAAAAAAAAAAAAAA", "/r/BBBBBBBBBBBBBBB.svi",
                            "1 件を削除しました、1 件は削除できませんでした (削除失敗 "
                            "/r/AAAAAAAAAAAAAAA)"));
    // One row's failure does not stop the run; the second recording is deleted after it.
    EXPECT_EQ(grid.cell(0, 1), "x");
    EXPECT_EQ(grid.cell(0, 2), "-");
}

// The reload clears the marks and puts the count in the status line; the rows that failed are
// told after it, so the user learns of them.
TEST_F(DeleteTest, FailuresAreToldAfterTheReload) {
    m_tree.addMountPoint("/r/AAAAAAAAAAAAAAA/disk");
    RecordingGrid grid = test::gridWithRows({row("*", "/r/AAAAAAAAAAAAAAA.svi")});
    // A single failure fits the status line, so the error text stays empty; from two on, the
    // status line gives the count and the error text lists them.
    EXPECT_EQ(run(grid, "/r/"), "");
    EXPECT_THAT(m_windows.reloads, ElementsAre("/r/"));
    EXPECT_EQ(m_windows.statusTexts.back(), "削除失敗 /r/AAAAAAAAAAAAAAA");

    m_tree.addMountPoint("/r/BBBBBBBBBBBBBBB/disk");
    // The first run replaced the mark in the old grid, so a fresh one marks both rows again.
    grid = test::gridWithRows(
        {row("*", "/r/AAAAAAAAAAAAAAA.svi"), row("*", "/r/BBBBBBBBBBBBBBB.svi")});
    EXPECT_EQ(run(grid, "/r/"),
              "次の番組は処理を終えられませんでした:\n削除失敗 /r/AAAAAAAAAAAAAAA\n"
              "削除失敗 /r/BBBBBBBBBBBBBBB");
    EXPECT_EQ(m_windows.statusTexts.back(), "処理を終えられなかった番組が 2 件あります");
}

// N.svi and a copy "N (backup).svi" both name the folder N: deleting one row takes its index
// file only and says why the folder stays; the last of them takes the folder with it.
TEST_F(DeleteTest, AFolderThatAnotherIndexFileNamesStays) {
    const std::string copy = "/r/AAAAAAAAAAAAAAA (backup).svi";
    m_tree.addFile(copy);
    // The text names the folder, the index file that still uses it and the one that was deleted.
    const std::string kept =
        "フォルダー /r/AAAAAAAAAAAAAAA は /r/AAAAAAAAAAAAAAA.svi も使っているので残し、" + copy +
        " だけを削除しました";
    RecordingGrid grid = test::gridWithRows({row("*", copy)});
    EXPECT_EQ(run(grid, ""), "");
    EXPECT_FALSE(m_tree.has(copy));
    EXPECT_TRUE(m_tree.has("/r/AAAAAAAAAAAAAAA/data.m2p"));
    EXPECT_TRUE(m_tree.has("/r/AAAAAAAAAAAAAAA.svi"));
    // The row counts as deleted although its folder stays, because its own index file is gone.
    EXPECT_EQ(grid.cell(0, 1), "-");
    EXPECT_THAT(m_windows.statusTexts, ElementsAre(kept, "1 件を削除しました (" + kept + ")"));

    // Both marked, the copy first: the copy goes alone, then the last one with the folder.
    m_tree.addFile(copy);
    grid = test::gridWithRows({row("*", copy), row("*", "/r/AAAAAAAAAAAAAAA.svi")});
    // One kept folder is reported like one failure: in the status line after the reload, with no
    // error text.
    EXPECT_EQ(run(grid, "/r/"), "");
    EXPECT_FALSE(m_tree.has("/r/AAAAAAAAAAAAAAA"));
    EXPECT_FALSE(m_tree.has("/r/AAAAAAAAAAAAAAA.svi"));
    EXPECT_TRUE(m_tree.has("/r/BBBBBBBBBBBBBBB/data.m2p"));
    EXPECT_EQ(m_windows.statusTexts.back(), kept);

    // Several such rows are listed in the error box.
    m_tree.addFile("/r/BBBBBBBBBBBBBBB (2).svi");
    m_tree.addFile("/r/BBBBBBBBBBBBBBB (3).svi");
    // When (2) goes, (3) and the plain index file both still name the folder, and the text gives
    // (3). When (3) goes, only the plain one is left. That one is not marked, so the folder
    // outlives both deletions.
    grid = test::gridWithRows(
        {row("*", "/r/BBBBBBBBBBBBBBB (2).svi"), row("*", "/r/BBBBBBBBBBBBBBB (3).svi")});
    EXPECT_EQ(run(grid, "/r/"),
              "次の番組は処理を終えられませんでした:\n"
              "フォルダー /r/BBBBBBBBBBBBBBB は /r/BBBBBBBBBBBBBBB (3).svi も使っているので残し、"
              "/r/BBBBBBBBBBBBBBB (2).svi だけを削除しました\n"
              "フォルダー /r/BBBBBBBBBBBBBBB は /r/BBBBBBBBBBBBBBB.svi も使っているので残し、"
              "/r/BBBBBBBBBBBBBBB (3).svi だけを削除しました");
    EXPECT_TRUE(m_tree.has("/r/BBBBBBBBBBBBBBB/data.m2p"));
}

TEST_F(DeleteTest, ReloadFollowsOnlyWhenTheIndexDirectoryIsSet) {
    // The tree holds neither this index file nor a folder for it, so the row fails.
    RecordingGrid grid = test::gridWithRows({row("*", "/r/missing.svi")});
    run(grid, "/r/");
    // Told once for the row and once more after the reload, which replaces the status line.
    EXPECT_THAT(m_windows.statusTexts,
                ElementsAre("削除失敗 /r/missing.svi", "削除失敗 /r/missing.svi"));
    EXPECT_THAT(m_windows.reloads, ElementsAre("/r/"));
}

TEST_F(DeleteTest, OkWithNoMarkedRowDeletesNothingAndReloads) {
    RecordingGrid grid = test::gridWithRows({row("", "/r/AAAAAAAAAAAAAAA.svi")});
    run(grid, "/r/");
    EXPECT_TRUE(m_tree.has("/r/AAAAAAAAAAAAAAA/data.m2p"));
    // Without a mark the tree is not even searched, but the reload still follows because the user
    // confirmed.
    EXPECT_THAT(m_tree.searches(), IsEmpty());
    EXPECT_THAT(m_windows.reloads, ElementsAre("/r/"));
}

TEST_F(DeleteTest, CancelDeletesNothingAndKeepsTheMarks) {
    // The scripted user declines the confirmation.
    m_windows.answer = false;
    RecordingGrid grid = test::gridWithRows({row("*", "/r/AAAAAAAAAAAAAAA.svi")});
    run(grid, "/r/");
    EXPECT_EQ(m_windows.confirmations, 1);
    EXPECT_TRUE(m_tree.has("/r/AAAAAAAAAAAAAAA.svi"));
    // The mark survives, so the same choice can be confirmed later without marking the row again.
    EXPECT_EQ(grid.cell(0, 1), "*");
    EXPECT_THAT(m_windows.reloads, IsEmpty());
}

TEST_F(DeleteTest, MarkedRowWithoutIndexFilePathIsPassedOver) {
    // Without a path there is nothing to look for, so the row counts neither as deleted nor as
    // failed. It keeps its mark, and no summary text appears.
    RecordingGrid grid = test::gridWithRows({row("*", "")});
    run(grid, "");
    EXPECT_THAT(m_tree.searches(), IsEmpty());
    EXPECT_THAT(m_tree.deletedFiles(), IsEmpty());
    EXPECT_THAT(m_windows.statusTexts, IsEmpty());
    EXPECT_EQ(grid.cell(0, 1), "*");
}

// Builds the same cells as DeleteTest::row, which the test below cannot call because it uses no
// fixture.
test::GridRow markedRow(const std::string& mark, const std::string& indexFile) {
    return {mark, "", "", indexFile, ""};
}

// On disk: two marked recordings go, the unmarked one and anything a link points to stay.
TEST(DeleteOnDiskTest, MarkedRecordingsGoAndNothingOutsideThemIsTouched) {
    test::TempDir dir;
    // Each recording has a subfolder with a file, so deleting it takes more than one level.
    for (const char* name : {"REC000000000001", "REC000000000002", "REC000000000003"}) {
        dir.write(std::string("rec/") + name + ".svi", "index");
        dir.write(std::string("rec/") + name + "/" + name + ".m2p", "data");
        dir.write(std::string("rec/") + name + "/sub/deep.m2p", "deep");
    }
    const std::string outside = dir.write("outside/keep/keep.m2p", "keep");
    // The link lies inside a marked recording and points to a folder outside. Deleting has to
    // remove the link itself; following it would take keep.m2p along.
    std::filesystem::create_directory_symlink(dir.file("outside/keep"),
                                              dir.file("rec/REC000000000002/link"));
    // The unmarked recording 3 sits in the middle row, so row 3 of the grid belongs to recording
    // 2.
    RecordingGrid grid = test::gridWithRows({markedRow("*", dir.file("rec/REC000000000001.svi")),
                                             markedRow("", dir.file("rec/REC000000000003.svi")),
                                             markedRow("*", dir.file("rec/REC000000000002.svi"))});
    const PosixDirectorySearch search;
    const PosixFileSystem files;
    ScriptedDeletionWindows windows;
    deleteMarkedRecordings(grid, "", search, files, windows);
    EXPECT_FALSE(std::filesystem::exists(dir.file("rec/REC000000000001")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("rec/REC000000000001.svi")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("rec/REC000000000002")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("rec/REC000000000003/sub/deep.m2p")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("rec/REC000000000003.svi")));
    // The link's target still has its file, although the folder that held the link is gone.
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_EQ(grid.cell(0, 1), "-");
    EXPECT_EQ(grid.cell(0, 3), "-");
}

}  // namespace
}  // namespace tolvane
