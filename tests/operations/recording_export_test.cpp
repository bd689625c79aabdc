// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/recording_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "catalogue/recording_columns.h"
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

using test::GridRow;
using test::ScriptedExportWindows;
using Step = ScriptedExportWindows::Step;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs the export of marked grid rows on a temporary directory, with scripted windows that record
// each progress step and can cancel at a chosen one. A test writes segment files under rec/,
// builds rows that point to them and calls exportMarked, which writes to out/. It then compares
// the files, the steps, the status texts and the returned report. Some problems are reported for
// one recording while the run goes on; others end the run with an exception.
constexpr std::size_t kMiB = 1048576;

// The file system, the windows and the services come from the first base class; only the temporary
// directory is added here.
class RecordingExportTest : public test::ExportTestServices, public ::testing::Test {
protected:
    // Writes the segment name of recording folder "rec/<folder>" and returns its path.
    std::string segment(const std::string& folder, const std::string& name,
                        const std::string& content) {
        return m_dir.write("rec/" + folder + "/" + name, content);
    }
    // The path a row carries, that of the first segment. It is only built, not checked, so a row
    // can point to a recording that does not exist.
    std::string dataFile(const std::string& folder) const {
        return m_dir.file("rec/" + folder + "/" + folder + ".m2p");
    }
    // The trailing slash matters: the export name is appended directly, as the expected status
    // texts show.
    std::string pickedDir() const { return m_dir.file("out/"); }
    std::string exported(const std::string& name) const {
        return m_dir.file("out/" + name + ".m2p");
    }
    std::string content(const std::string& path) const { return m_files.readWholeFile(path); }
    GridRow row(const std::string& mark, const std::string& size, const std::string& name,
                const std::string& folder) const {
        return GridRow{mark, size, name, "", dataFile(folder)};
    }
    RunReport exportMarked(const RecordingGrid& grid) {
        return exportMarkedRecordings(grid, pickedDir(), "Tolvane", m_services, m_windows);
    }

    test::TempDir m_dir;

    void SetUp() override { m_dir.makeFolder("out"); }
};

TEST_F(RecordingExportTest, ExactMegabyteTakesThreeStepsWithTheirTexts) {
    // One MiB fills exactly one copy block, so the end of the segment shows only in a further
    // step. That makes three steps, against two for a segment of one byte.
    const std::string bytes(kMiB, 'm');
    segment("N", "N.m2p", bytes);
    exportMarked(test::gridWithRows({row("*", "1 MB", "title_N", "N")}));
    const std::string c0 = "Tolvane - エクスポート中 0%完了";
    const std::string c50 = "Tolvane - エクスポート中 50%完了";
    const std::string c100 = "Tolvane - エクスポート中 100%完了";
    EXPECT_THAT(m_windows.steps, ElementsAre(Step{"title_N", "0MB / 1 MB", c0, 0},
                                             Step{"title_N", "0MB / 1 MB", c50, 50},
                                             Step{"title_N", "1MB / 1 MB", c100, 100}));
    EXPECT_EQ(content(exported("title_N")), bytes);
    EXPECT_THAT(m_windows.statusTexts, ElementsAre(pickedDir() + "title_N"));
    EXPECT_THAT(m_windows.log, ElementsAre("progress 0 100 1 0"));
}

TEST_F(RecordingExportTest, OneByteSegmentTakesTwoSteps) {
    segment("N", "N.m2p", "x");
    exportMarked(test::gridWithRows({row("*", "0 MB", "t_N", "N")}));
    // Stops here if a step is missing, since the next line reads the second one.
    ASSERT_EQ(m_windows.steps.size(), 2U);
    // One byte rounds down to 0 MB, and a total of 0 MB must not stop the export.
    EXPECT_EQ(m_windows.steps[1].label2, "0MB / 0 MB");
    EXPECT_EQ(content(exported("t_N")), "x");
}

TEST_F(RecordingExportTest, JoinsSegmentsInExportOrderAndReplacesAnExistingFile) {
    segment("N", "N.m2p", "first ");
    segment("N", "N_1.m2p", "second ");
    segment("N", "N_2.m2p", "third");
    // The old file is 5000 bytes long and the joined text only 18, so old content left behind
    // would show up in the comparison.
    m_dir.write("out/t_N.m2p", std::string(5000, 'o'));
    exportMarked(test::gridWithRows({row("*", "0 MB", "t_N", "N")}));
    EXPECT_EQ(content(exported("t_N")), "first second third");
    EXPECT_EQ(m_windows.steps.size(), 6U);  // two steps per segment
}

TEST_F(RecordingExportTest, OnlyExactMarksAreExportedAndALaterSameNameReplaces) {
    segment("A", "A.m2p", "from A");
    segment("B", "B.m2p", "from B");
    segment("C", "C.m2p", "from C");
    // "-" and "* " with a blank are not marks, so C is left out by both of its rows. A and B share
    // a name and are exported in grid order, so B's content remains.
    exportMarked(test::gridWithRows({row("*", "0 MB", "same", "A"), row("-", "0 MB", "c", "C"),
                                     row("*", "0 MB", "same", "B"), row("* ", "0 MB", "c", "C")}));
    EXPECT_EQ(content(exported("same")), "from B");
    EXPECT_FALSE(m_files.exists(exported("c")));
}

TEST_F(RecordingExportTest, NoMarkedRowWritesNothing) {
    segment("A", "A.m2p", "a");
    exportMarked(test::gridWithRows({row("", "0 MB", "a", "A")}));
    // The picked directory exists from SetUp and must still be empty.
    EXPECT_TRUE(std::filesystem::is_empty(pickedDir()));
    EXPECT_TRUE(m_windows.statusTexts.empty());
}

TEST_F(RecordingExportTest, CancelDuringTheFirstRecordingLeavesTheRestUntouched) {
    // Three blocks, so the cancel comes with data left in this segment, a second segment waiting
    // and another recording after it.
    segment("A", "A.m2p", std::string(3 * kMiB, 'a'));
    segment("A", "A_1.m2p", "more");
    segment("B", "B.m2p", "b");
    m_windows.cancelAtPass = 2;  // handled in the second step, which still copies its block
    const RunReport report =
        exportMarked(test::gridWithRows({row("*", "3 MB", "a", "A"), row("*", "0 MB", "b", "B")}));
    // The first step copies nothing and the second copies one block: 1 of 3 MiB is in the file.
    EXPECT_EQ(content(exported("a")), std::string(kMiB, 'a'));
    EXPECT_FALSE(m_files.exists(exported("b")));
    EXPECT_EQ(m_windows.steps.size(), 2U);
    // The file stays, but is told to be incomplete.
    EXPECT_THAT(report.messages(),
                ElementsAre("'" + exported("a") + "': キャンセルしたため不完全なファイルです"));
}

// A cancel handled in the step that finds the end of the last segment leaves a whole file.
TEST_F(RecordingExportTest, CancelAfterTheLastBlockLeavesAWholeFileUnmentioned) {
    segment("A", "A.m2p", "a");
    m_windows.cancelAtPass = 2;
    const RunReport report = exportMarked(test::gridWithRows({row("*", "0 MB", "a", "A")}));
    EXPECT_EQ(content(exported("a")), "a");
    // All the data was copied before the cancel took effect, so there is nothing incomplete to
    // report, unlike in the test above.
    EXPECT_TRUE(report.empty());
}

TEST_F(RecordingExportTest, RecordingWithoutSegmentsIsReportedAndTheRunGoesOn) {
    // E exists but is empty, while "Missing" has no folder at all. Both lead to the same message.
    m_dir.makeFolder("rec/E");
    segment("B", "B.m2p", "b");
    const RunReport report =
        exportMarked(test::gridWithRows({row("*", "0 MB", "empty", "E"), row("*", "0 MB", "b", "B"),
                                         row("*", "0 MB", "gone", "Missing")}));
    EXPECT_THAT(report.messages(), ElementsAre("empty: セグメントファイルがありません",
                                               "gone: セグメントファイルがありません"));
    // The lack of segments is noticed before an export file is left behind.
    EXPECT_FALSE(m_files.exists(exported("empty")));
    EXPECT_EQ(content(exported("b")), "b");
    EXPECT_THAT(m_windows.statusTexts,
                ElementsAre(pickedDir() + "empty", "empty: セグメントファイルがありません",
                            pickedDir() + "b", pickedDir() + "gone",
                            "gone: セグメントファイルがありません"));
}

// The earlier file of the name is kept until the new one is whole, so each recording needs its
// whole size free; one that does not fit is refused before anything is written, and the run goes
// on. The figures are rounded so that they never look equal.
TEST_F(RecordingExportTest, RecordingThatDoesNotFitIsRefusedAndTheRunGoesOn) {
    segment("A", "A.m2p", std::string(kMiB, 'a'));
    segment("A", "A_1.m2p", std::string(kMiB + 1, 'b'));
    segment("B", "B.m2p", std::string(kMiB - 1, 'c'));
    m_dir.write("out/big.m2p", "earlier");
    m_files.reportFreeSpace(kMiB - 1);
    const RunReport report = exportMarked(
        test::gridWithRows({row("*", "2 MB", "big", "A"), row("*", "0 MB", "small", "B")}));
    const std::string refusal = "'big': エクスポート先の空き容量が足りません（必要 2.1 MB、空き " +
                                std::string("0.9 MB）: '") + pickedDir() + "'";
    EXPECT_THAT(report.messages(), ElementsAre(refusal));
    EXPECT_EQ(content(exported("big")), "earlier");
    EXPECT_EQ(content(exported("small")), std::string(kMiB - 1, 'c'));
    EXPECT_THAT(m_windows.statusTexts,
                ElementsAre(pickedDir() + "big", refusal, pickedDir() + "small"));
    // The copy never began for the refused one.
    EXPECT_EQ(m_windows.copiesEnded, 1);
}

// The picked directory is the recording's own folder, here under another name: the export file
// would be joined back in by the next export. Refused for that recording; the run goes on.
TEST_F(RecordingExportTest, RecordingFolderAsTargetIsRefusedAndTheRunGoesOn) {
    const std::string segmentPath = segment("N", "N.m2p", "precious");
    segment("M", "M.m2p", "other");
    // The link gives the folder a second path, so comparing path texts would not reveal that
    // target and source are the same.
    std::filesystem::create_directory_symlink(m_dir.file("rec/N"), m_dir.file("alias"));
    const RecordingGrid grid =
        test::gridWithRows({row("*", "0 MB", "N", "N"), row("*", "0 MB", "M", "M")});
    // Called directly because exportMarked is tied to out/.
    const RunReport report =
        exportMarkedRecordings(grid, m_dir.file("alias/"), "Tolvane", m_services, m_windows);
    EXPECT_THAT(report.messages(), ElementsAre("'N': エクスポート先 '" + m_dir.file("alias/") +
                                               "' は録画フォルダそのものです"));
    EXPECT_EQ(content(segmentPath), "precious");
    // Only N is refused. For M the same directory is an ordinary target, so its file does land in
    // N's folder.
    EXPECT_EQ(content(m_dir.file("alias/M.m2p")), "other");
}

TEST_F(RecordingExportTest, ExportPathNamingOwnSegmentIsRefusedBeforeCreation) {
    const std::string segmentPath = segment("N", "N.m2p", "precious");
    // Another name of the segment in the picked directory: only device and inode tell.
    std::filesystem::create_hard_link(segmentPath, m_dir.file("out/N.m2p"));
    const RecordingGrid grid = test::gridWithRows({row("*", "0 MB", "N", "N")});
    try {
        // Creating out/N.m2p would empty the segment itself, since both names share one inode.
        // Unlike the folder case above, this ends the run with an exception.
        exportMarked(grid);
        FAIL() << "no error";
    } catch (const IoError& error) {
        // The two paths differ as text, so the message has to name both for the user to see the
        // clash.
        EXPECT_THAT(error.what(), HasSubstr(m_dir.file("out/N.m2p")));
        EXPECT_THAT(error.what(), HasSubstr(segmentPath));
    }
    EXPECT_EQ(content(segmentPath), "precious");
}

// An edited export name must name a file directly in the picked directory.
TEST_F(RecordingExportTest, ExportNameThatLeavesThePickedDirectoryIsRefusedAndTheRunGoesOn) {
    segment("N", "N.m2p", "n");
    // With this folder in place "a/b" could really be created, so only the name check keeps it
    // out.
    m_dir.makeFolder("out/a");
    // The last name fails by length alone: 252 bytes plus ".m2p" makes 256, one more than a file
    // name may have.
    const std::string names[] = {"../x", "a/b", "..", ".", "", std::string(252, 'l')};
    for (const std::string& name : names) {
        const RunReport report = exportMarked(
            test::gridWithRows({row("*", "0 MB", name, "N"), row("*", "0 MB", "ok", "N")}));
        // Exactly one message: the bad name is reported and the "ok" row is not. It also guards
        // the access to the first message below.
        ASSERT_EQ(report.messages().size(), 1U) << name;
        EXPECT_THAT(report.messages()[0], HasSubstr("出力ファイル名 '" + name + "'"));
        EXPECT_EQ(content(exported("ok")), "n") << name;
    }
    // Where "../x" would have ended up, beside the picked directory.
    EXPECT_FALSE(m_files.exists(m_dir.file("x.m2p")));
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.file("out/a")));
    EXPECT_FALSE(m_files.exists(m_dir.file("out.m2p")));
}

// A title of 80 Japanese characters: the listing cuts the title so that the export file can be
// made, and keeps the index name's part.
TEST_F(RecordingExportTest, LongTitleGivesAnExportFileThatFits) {
    segment("N", "N.m2p", "n");
    std::string title;
    // Each character takes three bytes in UTF-8, so the title has 240. With the 16 of
    // "_200501010000001" that makes 256, above the 251 that leave room for ".m2p".
    for (int i = 0; i < 80; ++i) title += "長";
    const std::string name = exportName(title, "200501010000001.svi");
    const RunReport report = exportMarked(test::gridWithRows({row("*", "0 MB", name, "N")}));
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(content(exported(name)), "n");
    // A whole character before the underscore shows that the cut fell between characters, not
    // inside one.
    EXPECT_TRUE(name.ends_with("長_200501010000001"));
}

TEST_F(RecordingExportTest, SizeTextThatIsNoNumberIsTheConversionError) {
    segment("N", "N.m2p", "x");
    EXPECT_THROW((void)exportMarked(test::gridWithRows({row("*", "big MB", "t", "N")})),
                 ConversionError);
    // The bad size must not leave an export file behind.
    EXPECT_FALSE(m_files.exists(exported("t")));
}

// One fault per case. A copiesBeforeFailure of -1 leaves writing intact; 0 makes the very first
// copy fail.
struct FaultCase {
    const char* what;
    int copiesBeforeFailure;
    bool failOpenOfSecondSegment;
};

TEST_F(RecordingExportTest, InjectedFaultsEndTheExportWithEveryFileClosed) {
    // A full block and a second segment give enough copies for the later write to fail in the
    // middle of the export.
    segment("N", "N.m2p", std::string(kMiB, 'n'));
    const std::string second = segment("N", "N_1.m2p", "tail");
    const FaultCase cases[] = {
        {"first write", 0, false}, {"later write", 2, false}, {"open", -1, true}};
    for (const FaultCase& c : cases) {
        // Faults stay set on the shared m_files, so both are set anew in each round.
        m_files.failWritesAfter(c.copiesBeforeFailure);
        m_files.failOpening(c.failOpenOfSecondSegment ? second : "");
        EXPECT_THROW((void)exportMarked(test::gridWithRows({row("*", "1 MB", "t", "N")})), IoError)
            << c.what;
        // The exception must close the segment and the export file on its way out; the count would
        // stay above 0 if one were kept open.
        EXPECT_EQ(m_files.openFiles(), 0) << c.what;
        // A file cut short would later pass for a finished export.
        EXPECT_FALSE(m_files.exists(exported("t"))) << c.what;
    }
}

}  // namespace
}  // namespace tolvane
