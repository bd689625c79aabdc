// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/output_check.h"

#include <gtest/gtest.h>

#include "tools/cscript/temporary_output.h"

namespace tolvane::cscript {
namespace {

// Checks the steps that decide whether an encoded file is accepted. The probe's key=value text is
// parsed into stream flags and a duration, and these are then held against the recording's length
// and audio to give a problem text, empty when the output passes. The last test covers the name a
// refused output is kept under.
TEST(OutputCheckTest, ReadsStreamsAndDuration) {
    const OutputFacts facts =
        parseOutputProbe("codec_type=video\r\ncodec_type=audio\ncodec_type=audio\nduration=9.01\n");
    EXPECT_TRUE(facts.hasVideo);
    EXPECT_TRUE(facts.hasAudio);
    EXPECT_DOUBLE_EQ(facts.duration, 9.01);
    // A duration of N/A comes out as 0, so 0 stands for unknown and not for an empty file.
    const OutputFacts none = parseOutputProbe("codec_type=audio\nduration=N/A\n");
    EXPECT_FALSE(none.hasVideo);
    EXPECT_EQ(none.duration, 0);
}

TEST(OutputCheckTest, TheOutputMustHoldTheWholeRecording) {
    struct Case {
        OutputFacts output;
        double input;
        bool inputAudio;
        std::string problem;
    };
    // The length may be off by the larger of 1 s and 1 %, in either direction. Against 9 s, 8.1 s
    // passes and both 7.9 s and 10.1 s fail; against 3600 s the limit is 36 s, so 3590 s passes
    // and 3560 s fails.
    const Case cases[] = {
        {{true, true, 9.0}, 9.0, true, ""},
        {{true, true, 8.1}, 9.0, true, ""},  // within a second
        {{true, true, 7.9}, 9.0, true, "the output lasts 7.90 s where the recording lasts 9.00 s"},
        {{true, true, 3.1}, 9.0, true, "the output lasts 3.10 s where the recording lasts 9.00 s"},
        {{true, true, 10.1},
         9.0,
         true,
         "the output lasts 10.10 s where the recording lasts 9.00 s"},
        {{true, true, 3590}, 3600, true, ""},  // within 1 %
        {{true, true, 3560},
         3600,
         true,
         "the output lasts 3560.00 s where the recording lasts 3600.00 s"},
        {{true, false, 9.0}, 9.0, false, ""},
        {{true, false, 9.0},
         9.0,
         true,
         "the output has no audio stream, though the recording has one"},
        {{false, true, 9.0}, 9.0, true, "the output has no video stream"},
        {{true, true, 2.0}, 0, true, ""},  // the recording's duration is unknown
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outputProblem(c.output, c.input, c.inputAudio), c.problem) << c.output.duration;
    }
}

TEST(OutputCheckTest, AFailedOutputsNameSaysSo) {
    EXPECT_EQ(failedCheckName("title_rec.mp4"), "title_rec.check-failed.mp4");
    // The mark goes before the last dot only, so a dot inside the title stays where it is.
    EXPECT_EQ(failedCheckName("No.5 夜.wmv"), "No.5 夜.check-failed.wmv");
    EXPECT_EQ(failedCheckName("plain"), "plain.check-failed");
}

}  // namespace
}  // namespace tolvane::cscript
