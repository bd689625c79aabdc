// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/encoder_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tolvane {
namespace {

using ::testing::ElementsAre;

// Checks the two forms of one encoder job: a single command line for display or logging purposes
// aside, its exact text, and the argument list in which paths stay whole.
TEST(EncoderCommandTest, CommandLineTextIsBuiltPieceByPiece) {
    // Directory and title are joined with nothing between them, giving "/outtitle_N"; the caller
    // must supply the separator.
    const EncoderJob job{"/rec/N/N.m2p", "/out", "title_N", " -v_codec WMV9 -v_bitrate 500"};
    EXPECT_EQ(encoderCommandLine(job),
              "cscript.exe \"c:\\Program Files\\Windows Media Components\\Encoder\\wmcmd.vbs\" "
              "-input \"/rec/N/N.m2p\" -output \"/outtitle_N\" -a_setting 64_44_2  -v_codec WMV9 "
              "-v_bitrate 500");
}

TEST(EncoderCommandTest, ArgumentsKeepEveryPathWholeAndSplitTheOptionsAtBlanks) {
    // Quotes, blanks and the semicolon stay inside one argument. Runs of blanks in the options
    // yield no empty arguments.
    const EncoderJob job{"say \"hi\"; rm -rf x.m2p", "/out dir/", "a b_N", "  -x  1 -y "};
    EXPECT_THAT(encoderArguments(job),
                ElementsAre("cscript.exe",
                            "c:\\Program Files\\Windows Media Components\\Encoder\\wmcmd.vbs",
                            "-input", "say \"hi\"; rm -rf x.m2p", "-output", "/out dir/a b_N",
                            "-a_setting", "64_44_2", "-x", "1", "-y"));
}

}  // namespace
}  // namespace tolvane
