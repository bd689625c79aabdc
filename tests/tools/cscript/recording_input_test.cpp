// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/recording_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"
#include "tools/cscript/encoder_error.h"

namespace tolvane::cscript {
namespace {

using ::testing::HasSubstr;

// Checks how one input path becomes the list of segments and the URL that ffmpeg reads. Real files
// are laid out in a temporary folder, findRecording is given the first of them, and the resulting
// folder, order, byte count and URL are compared. Where the paths do not fit a concat URL,
// symbolic links in a second folder take their place, and an input that is no readable file ends
// in an EncoderError.
class RecordingInputTest : public ::testing::Test {
protected:
    // Tests call this more than once, so it must give the same path when the folder is already
    // there.
    std::string links() const { return m_dir.makeFolder("links"); }
    tolvane::test::TempDir m_dir;
};

TEST_F(RecordingInputTest, TheFoldersSegmentsJoinInTheExportsOrder) {
    // Each file holds its own name, so its size is the name's length: 5, 7, 7 and 8 bytes for N,
    // N_1, N_2 and N_10. The files are written out of order, and a plain text sort would put N_10
    // before N_2.
    for (const char* name : {"N_10.m2p", "N_2.m2p", "N.m2p", "N_1.m2p"})
        (void)m_dir.write(std::string("N/") + name, name);
    const RecordingInput recording = findRecording(m_dir.file("N/N.m2p"), links());
    const std::string folder = m_dir.file("N");
    EXPECT_EQ(recording.folder, folder);
    EXPECT_THAT(recording.segments,
                ::testing::ElementsAre(folder + "/N.m2p", folder + "/N_1.m2p", folder + "/N_2.m2p",
                                       folder + "/N_10.m2p"));
    EXPECT_EQ(recording.bytes, 5 + 7 + 7 + 8);
    EXPECT_EQ(recording.url, "concat:file:" + folder + "/N.m2p|file:" + folder + "/N_1.m2p|file:" +
                                 folder + "/N_2.m2p|file:" + folder + "/N_10.m2p");
}

TEST_F(RecordingInputTest, ALoneSegmentOrAnotherFileIsReadAlone) {
    // The file is named after its folder, as a first segment is, and its ending is in capitals;
    // with no further segments it is still read without concat.
    const std::string lone = m_dir.write("M/M.M2P", "lone");
    const std::string other = m_dir.write("P/a.mpg", "other");
    (void)m_dir.write("P/b.mpg", "more");
    for (const std::string& input : {lone, other}) {
        const RecordingInput recording = findRecording(input, links());
        EXPECT_THAT(recording.segments, ::testing::ElementsAre(input));
        EXPECT_EQ(recording.url, "file:" + input);
    }
    // The folder is set only for a recording's segments; a.mpg is not named after its folder P, so
    // it stays empty and b.mpg is not joined.
    EXPECT_EQ(findRecording(other, links()).folder, "");
}

// A concat URL cannot hold "|", nor more than one argument's length: links stand in.
TEST_F(RecordingInputTest, LinksStandInWhereTheUrlCannotNameTheSegments) {
    (void)m_dir.write("a|b/N.m2p", "first");
    (void)m_dir.write("a|b/N_1.m2p", "second");
    const std::string linkFolder = links();
    const RecordingInput piped = findRecording(m_dir.file("a|b/N.m2p"), linkFolder);
    EXPECT_EQ(piped.url,
              "concat:file:" + linkFolder + "/segment-0|file:" + linkFolder + "/segment-1");
    // Each link is numbered by the segment's place in the order, starting from 0 for the first.
    EXPECT_EQ(std::filesystem::read_symlink(linkFolder + "/segment-1"), m_dir.file("a|b/N_1.m2p"));

    // 400 paths of more than 200 characters each come to over 80000 characters, beyond the 65536
    // checked below, so links are needed although no path holds a "|".
    const std::string longFolder = std::string(200, 'f');
    for (int i = 0; i < 400; ++i) {
        (void)m_dir.write(longFolder + "/N" + (i == 0 ? "" : "_" + std::to_string(i)) + ".m2p",
                          "x");
    }
    const std::string manyLinks = m_dir.makeFolder("many");
    const RecordingInput many = findRecording(m_dir.file(longFolder + "/N.m2p"), manyLinks);
    EXPECT_EQ(many.segments.size(), 400u);
    EXPECT_LT(many.url.size(), 65536u);
    EXPECT_THAT(many.url, HasSubstr("|file:" + manyLinks + "/segment-399"));
    // The link number follows the numeric order even with hundreds of segments: a text sort would
    // put N_10 and N_100 ahead of N_12 and shift the numbers.
    EXPECT_EQ(std::filesystem::read_symlink(manyLinks + "/segment-12"),
              m_dir.file(longFolder + "/N_12.m2p"));
}

TEST_F(RecordingInputTest, RefusesAnInputOrSegmentThatIsNoFile) {
    // Braced initialisers run from left to right, so N.m2p is written before the folder N_1.m2p is
    // made beside it. The second case thus has a good first segment and a folder in place of the
    // next one.
    const std::pair<std::string, std::string> cases[] = {
        {m_dir.file("missing/N.m2p"), "cannot read the input file " + m_dir.file("missing/N.m2p")},
        {m_dir.write("D/N.m2p", "x"),
         "the input " + m_dir.makeFolder("D/N_1.m2p") + " is not a file"},
    };
    for (const auto& [input, message] : cases) {
        try {
            (void)findRecording(input, links());
            // Reached only when nothing was thrown; without it an accepted input would pass the
            // test unnoticed.
            ADD_FAILURE() << "accepted " << input;
        } catch (const EncoderError& error) {
            EXPECT_THAT(error.what(), HasSubstr(message));
            EXPECT_EQ(error.exitCode(), static_cast<int>(ExitCode::BadInput));
        }
    }
}

}  // namespace
}  // namespace tolvane::cscript
