// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "operations/recording_export.h"
#include "platform/directory_search.h"
#include "platform/disk_services.h"
#include "platform/file_system.h"
#include "platform/text_collator.h"
#include "tests/support/grid_rows.h"
#include "tests/support/scripted_export_windows.h"
#include "tests/support/temp_dir.h"
#include "tools/make_samples/ffmpeg_stream_source.h"
#include "tools/make_samples/stream_cut.h"
#include "tools/support/child_process.h"

namespace tolvane {
namespace {

// Cuts a generated MPEG stream into three pieces, exports them as one recording and checks that
// the result equals the source byte for byte and plays for the same time. The playing time comes
// from ffprobe, whose output goes to a file in the temporary directory and is read back as a
// number, with -1 for a failed call. The test skips itself when ffmpeg is missing.
double durationOf(const test::TempDir& dir, const std::string& path) {
    const std::string out = dir.file("duration.txt");
    if (runProgram({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of",
                    "default=noprint_wrappers=1:nokey=1", path},
                   out) != 0) {
        return -1;
    }
    // atof gives 0 for text that is no number, which the caller's lower bound of 2.5 catches as
    // well.
    return std::atof(PosixFileSystem().readWholeFile(out).c_str());
}

TEST(MpegJoinTest, SegmentsCutAtPacksJoinIntoOnePlayableStream) {
    if (!FfmpegStreamSource::available()) GTEST_SKIP() << "ffmpeg is missing";
    test::TempDir dir;
    const std::string stream = FfmpegStreamSource().make(3).bytes;
    const std::string source = dir.write("source.mpg", stream);
    const std::vector<std::string> pieces = cutAtPacks(stream, 3);
    // The recorder's names: the first piece carries the plain name and orders last.
    const char* names[] = {"REC000000000001.m2p", "REC000000000001_1.m2p", "REC000000000001_2.m2p"};
    for (int piece = 0; piece < 3; ++piece) {
        dir.write(std::string("rec/REC000000000001/") + names[piece], pieces[piece]);
    }
    dir.makeFolder("out");
    const PosixFileSystem files;
    const PosixDirectorySearch search;
    const auto collator = makeLocaleCollator(LetterCase::Ignored);
    test::ScriptedExportWindows windows;
    // The row names one segment file only; the export has to find the other two beside it and put
    // all three in recording order.
    exportMarkedRecordings(
        test::gridWithRows(
            {{"*", "0 MB", "joined", "", dir.file("rec/REC000000000001/REC000000000001.m2p")}}),
        dir.file("out/"), "Tolvane", DiskServices{search, files, *collator}, windows);
    const std::string joined = dir.file("out/joined.m2p");
    // Equal bytes also prove the order, since a piece out of place would change the content.
    EXPECT_EQ(files.readWholeFile(joined), stream);
    const double expected = durationOf(dir, source);
    // Two failed ffprobe calls would both give -1 and compare as equal, so the source must first
    // show a believable length.
    ASSERT_GT(expected, 2.5);
    EXPECT_NEAR(durationOf(dir, joined), expected, 0.05);
}

}  // namespace
}  // namespace tolvane
