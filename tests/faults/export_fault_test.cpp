// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "operations/export_run.h"
#include "operations/recording_export.h"
#include "operations/segment_list.h"
#include "platform/directory_search.h"
#include "platform/errors.h"
#include "platform/text_collator.h"
#include "tests/faults/file_size_limit.h"
#include "tests/support/export_test_services.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/folder_permissions.h"
#include "tests/support/grid_rows.h"
#include "tests/support/scripted_export_windows.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tree_snapshot.h"

namespace tolvane {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Exports a recording of two segments while one step is made to fail, and checks that the error
// names the right file and reason and that no partial export is left behind. The fixture builds
// the recording and holds the expectations that all tests share. A table of faults goes through
// the FaultyFileSystem, and the last two tests let the system itself refuse the write. A fault
// must be in place before runCatching(), and the real ones end before the checks.
constexpr std::size_t kBlock = kExportBlockSize;

// The bytes count up from the seed and start again after 97, so the bytes at 0 and 97 are equal.
// Segments with different seeds differ from the first byte on.
std::string patterned(std::size_t size, char seed) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(seed + i % 97);
    return text;
}

// One recording of four blocks in two segments, its index file beside it, and an empty target.
class ExportFaultFixture : public test::ExportTestServices {
protected:
    ExportFaultFixture() {
        m_dir.write("rec/N.svi", patterned(1000, 'i'));
        // The sizes matter to the faults below: a fault at kBlock + 1000 falls into the second
        // block of this segment, and one at 2 * kBlock + 100 into its third.
        m_dir.write("rec/N/N.m2p", patterned(3 * kBlock, 'a'));
        m_dir.write("rec/N/N_1.m2p", patterned(kBlock, 'b'));
        m_dir.makeFolder("out");
        // Index 0 is N.m2p and index 1 is N_1.m2p, which the faults and culpritPath() rely on.
        m_segments = segmentList(m_dir.file("rec/N"), m_search, *m_collator);
        m_recordingBefore = test::snapshotTree(m_dir.file("rec"));
        m_windows.pickedDir = m_dir.file("out/");
    }

    [[nodiscard]] std::string exportPath() const { return m_dir.file("out/t_N.m2p"); }

    // Gives the IoError of the export, or nothing if it went through. An exception of another type
    // is not caught and fails the test.
    std::optional<IoError> runCatching() {
        const RecordingGrid grid = test::gridWithRows(
            {{"*", "2 MB", "t_N", m_dir.file("rec/N.svi"), m_dir.file("rec/N/N.m2p")}});
        try {
            runExport(grid, m_lastExportDir, m_services, m_windows);
        } catch (const IoError& error) {
            return error;
        }
        return std::nullopt;
    }

    // The error names the file and the reason; nothing claims success, nothing stays open, and
    // the recording is as it was.
    void expectCleanFailure(const std::optional<IoError>& error, const std::string& culprit,
                            int errnoValue, bool midCopy) {
        // The lines below dereference the error, so the check has to stop here without one.
        ASSERT_TRUE(error.has_value()) << "the export reported no error";
        EXPECT_EQ(error->path(), culprit);
        EXPECT_THAT(error->what(), HasSubstr("'" + culprit + "'"));
        EXPECT_THAT(error->what(), HasSubstr(std::strerror(errnoValue)));
        EXPECT_EQ(m_files.openFiles(), 0);
        EXPECT_EQ(test::snapshotTree(m_dir.file("rec")), m_recordingBefore);
        // A file cut short would later pass for a finished export.
        EXPECT_FALSE(m_files.exists(exportPath()));
        // A failed export must not change the remembered directory, though another one was picked
        // for it.
        EXPECT_EQ(m_lastExportDir, "/last/");
        EXPECT_THAT(m_windows.log, Not(Contains("save")));
        // The windows must be back in their idle state, or the user would be left with a disabled
        // main window after an error.
        EXPECT_FALSE(m_windows.dialogVisible);
        EXPECT_TRUE(m_windows.mainWindowEnabled);
        EXPECT_EQ(m_windows.windowCaption, "Tolvane");
        EXPECT_THAT(m_windows.statusTexts, ElementsAre(m_dir.file("out/") + "t_N"));
        // A fault in the middle of the copy must come after some progress was shown, but before it
        // reached 100. Faults before the first block or at closing say nothing about the steps.
        if (midCopy) {
            ASSERT_FALSE(m_windows.steps.empty());
            EXPECT_LT(m_windows.steps.back().position, 100);
        }
    }

    test::TempDir m_dir;
    std::string m_lastExportDir = "/last/";
    std::vector<std::string> m_segments;
    test::TreeSnapshot m_recordingBefore;
};

enum class Culprit { ExportFile, FirstSegment, SecondSegment };

// The rows are built when the tests are registered, before a fixture has its temporary directory.
// That is why inject receives the segment paths only when it runs, and the culprit is a tag that
// culpritPath() turns into a path.
struct InjectedFault {
    const char* name;
    std::function<void(test::FaultyFileSystem&, const std::vector<std::string>& segments)> inject;
    Culprit culprit;
    int errnoValue;
    bool midCopy;
};

// Lets GoogleTest print the name of the fault in its messages in place of the raw bytes of the
// struct.
void PrintTo(const InjectedFault& fault, std::ostream* out) {
    *out << fault.name;
}

// The fixture itself is no ::testing::Test, since TestWithParam already brings that base and a
// second one would make it ambiguous.
class InjectedExportFaultTest : public ExportFaultFixture,
                                public ::testing::TestWithParam<InjectedFault> {
protected:
    [[nodiscard]] std::string culpritPath(Culprit culprit) const {
        switch (culprit) {
            case Culprit::FirstSegment:
                return m_segments.at(0);
            case Culprit::SecondSegment:
                return m_segments.at(1);
            case Culprit::ExportFile:
                break;
        }
        return exportPath();
    }
};

TEST_P(InjectedExportFaultTest, EndsWithTheNamedErrorAndTouchesNoRecordingFile) {
    const InjectedFault& fault = GetParam();
    fault.inject(m_files, m_segments);
    expectCleanFailure(runCatching(), culpritPath(fault.culprit), fault.errnoValue, fault.midCopy);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InjectedExportFaultTest,
    ::testing::Values(
        InjectedFault{"SegmentOpen",
                      [](test::FaultyFileSystem& files, const std::vector<std::string>& segments) {
                          // The first segment is already copied when the second fails to open, so
                          // progress has been shown.
                          files.failOpening(segments.at(1));
                      },
                      Culprit::SecondSegment, ENOENT, true},
        InjectedFault{"SegmentRead",
                      [](test::FaultyFileSystem& files, const std::vector<std::string>& segments) {
                          files.failReadingAfter(segments.at(0), kBlock + 1000);
                      },
                      Culprit::FirstSegment, EIO, true},
        InjectedFault{"DiskFullAfterTwoBlocks",
                      [](test::FaultyFileSystem& files, const std::vector<std::string>&) {
                          // Two blocks fit on the disk, and the third is cut off after 100 bytes.
                          files.fillDiskAfter(2 * kBlock + 100);
                      },
                      Culprit::ExportFile, ENOSPC, true},
        InjectedFault{"Close",
                      [](test::FaultyFileSystem& files, const std::vector<std::string>&) {
                          // All four blocks are written by then, yet the export must still count
                          // as failed and be removed.
                          files.failClosing();
                      },
                      Culprit::ExportFile, EIO, false},
        InjectedFault{"TargetDirectoryReadOnly",
                      [](test::FaultyFileSystem& files, const std::vector<std::string>&) {
                          // The file is never created, so no block is copied and no step is
                          // expected.
                          files.failCreating(EACCES);
                      },
                      Culprit::ExportFile, EACCES, false}),
    [](const ::testing::TestParamInfo<InjectedFault>& fault) { return fault.param.name; });

class RealExportFaultTest : public ExportFaultFixture, public ::testing::Test {};

TEST_F(RealExportFaultTest, ReadOnlyTargetDirectoryIsRefusedByTheSystem) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    std::optional<IoError> error;
    {
        // The inner block ends the read-only mode before the checks look at the folders.
        const test::FolderPermissions readOnly(m_dir.file("out"), 0555);
        error = runCatching();
    }
    expectCleanFailure(error, exportPath(), EACCES, false);
    EXPECT_FALSE(m_files.exists(exportPath()));
}

TEST_F(RealExportFaultTest, FileThatMayGrowNoFurtherStopsTheCopyInTheMiddle) {
    std::optional<IoError> error;
    {
        // The limit holds for the whole process and not just for the export, so it must be gone
        // before the test goes on. The first two blocks fit, and the third one stops after 100
        // bytes.
        const test::FileSizeLimit limit(2 * kBlock + 100);
        error = runCatching();
    }
    expectCleanFailure(error, exportPath(), EFBIG, true);
}

}  // namespace
}  // namespace tolvane
