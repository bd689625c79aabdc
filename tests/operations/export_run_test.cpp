// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/export_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "operations/recording_export.h"
#include "platform/directory_search.h"
#include "platform/errors.h"
#include "platform/text_collator.h"
#include "tests/support/export_test_services.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/grid_rows.h"
#include "tests/support/scripted_export_windows.h"
#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

using ::testing::ElementsAre;

// Drives runExport from the picker to the restored windows, with a real segment file in a
// temporary directory, a file system that fails on request and scripted windows that log the calls
// they get. The tests check the order of those calls, the texts shown and what becomes of
// m_lastExportDir, which run passes in and which changes when a directory was picked and no error
// was thrown.
class ExportRunTest : public test::ExportTestServices, public ::testing::Test {
protected:
    void SetUp() override {
        m_dir.write("rec/N/N.m2p", "data");
        m_dir.makeFolder("out");
        m_windows.cancelFlag = true;  // left over from an earlier run
    }
    RecordingGrid grid(const std::string& mark) const {
        // The cells are the mark, the size, the output name, the index file path and the segment
        // file; the name t_N becomes out/t_N.m2p.
        return test::gridWithRows({{mark, "0 MB", "t_N", "", m_dir.file("rec/N/N.m2p")}});
    }
    void run(const RecordingGrid& recordings) {
        runExport(recordings, m_lastExportDir, m_services, m_windows);
    }

    test::TempDir m_dir;
    std::string m_lastExportDir = "/last/";
};

TEST_F(ExportRunTest, PickedDirectoryIsExportedToThenRememberedAndSaved) {
    m_windows.pickedDir = m_dir.file("out/");
    run(grid("*"));
    EXPECT_EQ(m_files.readWholeFile(m_dir.file("out/t_N.m2p")), "data");
    EXPECT_EQ(m_lastExportDir, m_dir.file("out/"));
    // The picker starts from the remembered directory before the dialog shows. Saving comes after
    // the copy and before the windows are put back.
    EXPECT_THAT(m_windows.log, ElementsAre("initial /last/", "pick", "show", "disable", "reset",
                                           "progress 0 100 1 0", "save", "hide", "enable"));
    EXPECT_EQ(m_windows.windowCaption, "Tolvane");
}

// Messages of recordings passed over are not lost to the next row's status: the status line
// ends with them, and the error box lists them when there are more than one.
TEST_F(ExportRunTest, RecordingsPassedOverAreNamedAtTheEnd) {
    m_windows.pickedDir = m_dir.file("out/");
    RecordingGrid recordings =
        test::gridWithRows({{"*", "0 MB", "gone", "", m_dir.file("rec/M/M.m2p")},
                            {"*", "0 MB", "t_N", "", m_dir.file("rec/N/N.m2p")}});
    // SetUp wrote no rec/M/M.m2p, so the first row is passed over. A single problem goes to the
    // status line alone and leaves the error text empty.
    EXPECT_EQ(runExport(recordings, m_lastExportDir, m_services, m_windows).errorText(), "");
    EXPECT_EQ(m_windows.statusTexts.back(), "gone: セグメントファイルがありません");

    // Column 9 holds the output name and rows count from 1, so this spoils the second recording.
    // Its name now leads out of the picked directory, and both rows are passed over.
    recordings.setCell(9, 2, "../t_N");
    EXPECT_EQ(runExport(recordings, m_lastExportDir, m_services, m_windows).errorText(),
              "次の番組は処理を終えられませんでした:\ngone: セグメントファイルがありません\n"
              "出力ファイル名 '../t_N' は選んだディレクトリのファイル名になりません");
    EXPECT_EQ(m_windows.statusTexts.back(), "処理を終えられなかった番組が 2 件あります");
    EXPECT_EQ(m_lastExportDir, m_dir.file("out/"));
}

TEST_F(ExportRunTest, CancelledPickerShowsTheDialogOnceAndChangesNothing) {
    // Without a remembered directory the picker gets no initial call, so the log begins with the
    // pick. Leaving pickedDir unset is what cancels it.
    m_lastExportDir.clear();
    run(grid("*"));
    EXPECT_THAT(m_windows.log, ElementsAre("pick", "show", "disable", "reset", "hide", "enable"));
    EXPECT_EQ(m_lastExportDir, "");
    // SetUp raised the flag, so finding it lowered means that this run reset it although nothing
    // was picked.
    EXPECT_FALSE(m_windows.cancelFlag);
}

// Remembering the directory depends on the pick and not on whether a recording was copied.
TEST_F(ExportRunTest, NoMarkedRowStillRemembersAndSavesThePickedDirectory) {
    m_windows.pickedDir = m_dir.file("out/");
    run(grid(""));
    EXPECT_FALSE(m_files.exists(m_dir.file("out/t_N.m2p")));
    EXPECT_EQ(m_lastExportDir, m_dir.file("out/"));
    EXPECT_EQ(m_windows.log.back(), "enable");
    EXPECT_THAT(m_windows.log, ::testing::Contains("save"));
}

TEST_F(ExportRunTest, FailureRestoresTheWindowsAndKeepsTheLastExportDirectory) {
    m_windows.pickedDir = m_dir.file("out/");
    // With no copy allowed to succeed, the first write throws, and the error must pass through
    // runExport only after the windows are restored.
    m_files.failWritesAfter(0);
    EXPECT_THROW(run(grid("*")), IoError);
    EXPECT_EQ(m_lastExportDir, "/last/");
    EXPECT_THAT(m_windows.log, ::testing::Not(::testing::Contains("save")));
    EXPECT_TRUE(m_windows.mainWindowEnabled);
    EXPECT_FALSE(m_windows.dialogVisible);
    EXPECT_EQ(m_windows.windowCaption, "Tolvane");
    // Neither the source nor the output file may stay open once the error has left runExport.
    EXPECT_EQ(m_files.openFiles(), 0);
}

}  // namespace
}  // namespace tolvane
