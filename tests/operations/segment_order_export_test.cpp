// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operations/recording_export.h"
#include "operations/segment_list.h"
#include "platform/directory_search.h"
#include "platform/disk_services.h"
#include "platform/file_system.h"
#include "tests/support/grid_rows.h"
#include "tests/support/scripted_export_windows.h"
#include "tests/support/temp_dir.h"
#include "tools/support/child_process.h"

namespace tolvane {
namespace {

// A long broadcast at the recorder's segment size: more than ten segments, written to the disk
// in an order unlike the join's, each of its own length and bytes.
TEST(SegmentOrderExportTest, TwelveSegmentsExportAsCatOfThemInNumericOrder) {
    test::TempDir dir;
    std::vector<std::string> joinOrder;
    // The first segment carries no number and the others run from 1 to 11, so two names have two
    // digits.
    for (int i = 0; i < 12; ++i) {
        const std::string name = i == 0 ? "N.m2p" : "N_" + std::to_string(i) + ".m2p";
        joinOrder.push_back(dir.file("rec/N/" + name));
    }
    for (int i = 11; i >= 0; --i) {
        // Segment 11, for example, is 1407 times the letter l followed by the text 11. A segment
        // that is lost, repeated or out of place therefore changes the joined bytes.
        const std::string bytes(1000 + 37 * i, static_cast<char>('a' + i));
        dir.write("rec/N/" + std::string(i == 0 ? "N" : "N_" + std::to_string(i)) + ".m2p",
                  bytes + std::to_string(i));
    }
    dir.makeFolder("out");
    const PosixFileSystem files;
    const PosixDirectorySearch search;
    const auto collator = makeSegmentCollator();
    test::ScriptedExportWindows windows;
    (void)exportMarkedRecordings(
        test::gridWithRows({{"*", "0 MB", "joined", "", dir.file("rec/N/N.m2p")}}),
        dir.file("out/"), "Tolvane", DiskServices{search, files, *collator}, windows);

    // The expected file is made by the cat program from the paths in numeric order, independently
    // of the export code.
    std::vector<std::string> cat{"cat"};
    cat.insert(cat.end(), joinOrder.begin(), joinOrder.end());
    ASSERT_EQ(runProgram(cat, dir.file("cat.m2p")), 0);
    const std::string expected = files.readWholeFile(dir.file("cat.m2p"));
    // The lengths add up to 14456: the numbers 0 to 11 sum to 66, ten of them are written with one
    // digit and two with two digits.
    ASSERT_EQ(expected.size(), 12 * 1000 + 37 * 66 + 10 + 2 * 2);
    EXPECT_EQ(files.readWholeFile(dir.file("out/joined.m2p")), expected);
    // The list is checked on its own too, so a wrong order shows up apart from a copying error.
    EXPECT_EQ(segmentList(dir.file("rec/N"), search, *collator), joinOrder);
}

}  // namespace
}  // namespace tolvane
