// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/input_info.h"

#include <gtest/gtest.h>

#include "tools/cscript/encoder_error.h"

namespace tolvane::cscript {
namespace {

// Feeds hand-written ffprobe output to the functions that read it, so neither ffprobe nor a media
// file is needed. This helper wraps entries in a video section, and each entry must end in a
// newline or the closing tag would run into it. The tests cover stream details from
// parseStreamProbe, the channel mode from isDualChannel, the length from scannedDuration, and the
// error for input without video.
std::string videoSection(const std::string& entries) {
    return "[STREAM]\ncodec_name=mpeg2video\ncodec_type=video\n" + entries + "[/STREAM]\n";
}

// The two rates differ to show that avg_frame_rate wins. The audio section's width=N/A must not
// disturb the video's 720, and of two audio streams the first, mp2, is the one reported.
const std::string kStream =
    videoSection(
        "width=720\nheight=480\nr_frame_rate=30000/1001\navg_frame_rate=25/1\nfield_order=tt\n") +
    "[STREAM]\ncodec_name=mp2\ncodec_type=audio\nwidth=N/A\n[/STREAM]\n"
    "[STREAM]\ncodec_name=ac3\ncodec_type=audio\n[/STREAM]\n"
    "[FORMAT]\nduration=99.5\n[/FORMAT]\n";

TEST(InputInfoTest, ReadsSizeRateFieldsAudioAndContainerDuration) {
    const InputInfo info = parseStreamProbe(kStream);
    EXPECT_EQ(info.width, 720);
    EXPECT_EQ(info.height, 480);
    EXPECT_DOUBLE_EQ(info.frameRate, 25);
    EXPECT_DOUBLE_EQ(info.duration, 99.5);
    EXPECT_EQ(info.fieldOrder, FieldOrder::TopFirst);
    EXPECT_TRUE(info.hasAudio);
    EXPECT_EQ(info.audioCodec, "mp2");
    // An average rate of 0/0 is unusable, so r_frame_rate applies, here a plain 24 without a
    // denominator. A duration of N/A becomes 0, and the carriage returns must not end up in the
    // values.
    const InputInfo fallback =
        parseStreamProbe(videoSection("width=2\r\nheight=2\r\navg_frame_rate=0/0\r\nr_frame_rate="
                                      "24\r\nfield_order=progressive\r\n") +
                         "[FORMAT]\r\nduration=N/A\r\n[/FORMAT]\r\n");
    EXPECT_DOUBLE_EQ(fallback.frameRate, 24);
    EXPECT_EQ(fallback.duration, 0);
    EXPECT_EQ(fallback.fieldOrder, FieldOrder::Progressive);
    EXPECT_FALSE(fallback.hasAudio);
    // The second letter makes no difference: tb counts as top first and bt as bottom first. An
    // unknown order is treated as progressive.
    const std::pair<const char*, FieldOrder> orders[] = {{"tb", FieldOrder::TopFirst},
                                                         {"bb", FieldOrder::BottomFirst},
                                                         {"bt", FieldOrder::BottomFirst},
                                                         {"unknown", FieldOrder::Progressive}};
    for (const auto& [text, order] : orders) {
        const std::string probed =
            videoSection("width=2\nheight=2\nfield_order=" + std::string(text) + "\n");
        EXPECT_EQ(parseStreamProbe(probed).fieldOrder, order) << text;
    }
}

TEST(InputInfoTest, DualChannelIsReadFromTheMpegAudioHeader) {
    // The top two bits of the fourth header byte hold the channel mode: 0x80 is binary 10, dual
    // channel, while 00, 01 and 11 are stereo, joint stereo and mono. A dump too short to hold
    // that byte gives false.
    const std::pair<const char*, bool> cases[] = {
        {"data=\n00000000: fffd a480 6655 3366  ....fU3f\n", true},   // dual channel
        {"data=\n00000000: fffd a440 6655 3366  ....fU3f\n", false},  // joint stereo
        {"data=\n00000000: fffd a400 6655 3366  ....fU3f\n", false},  // stereo
        {"data=\n00000000: fffd a4c0 6655 3366  ....fU3f\n", false},  // mono
        {"data=\n00000000: 0b77 a480 6655 3366  ....fU3f\n", false},  // no MPEG sync
        {"data=\n00000000: fffd\n", false},
        {"", false},
    };
    for (const auto& [output, dual] : cases) EXPECT_EQ(isDualChannel(output), dual) << output;
}

TEST(InputInfoTest, SumsTheDurationOverPartsWhereTheClockRestarts) {
    struct Case {
        const char* name;
        std::vector<std::string> times;
        double duration;
    };
    // Each part counts from its first to its last time plus one frame, 1/25 = 0.04 s. The restart
    // case gives 5.04 + 3.04 = 8.08. A jump ahead from 5 to 1000 also starts a new part, giving
    // 5.04 + 2.04 = 7.08, but the step back from 0.62 to 0.54 does not.
    const Case cases[] = {
        {"one part", {"0.5", "0.54", "0.58", "10.5"}, 10.04},
        {"B-frames step back a little", {"0.5", "0.62", "0.54", "0.58", "10.5"}, 10.04},
        {"restart", {"0.5", "5.5", "0.5", "3.5"}, 8.08},
        {"three parts", {"100", "110", "0", "4", "1", "2"}, 15.12},
        {"gap ahead", {"0", "5", "1000", "1002"}, 7.08},
        {"N/A ignored", {"N/A", "1", "N/A", "3"}, 2.04},
        {"nan and inf ignored", {"nan", "1", "inf", "3", "-inf"}, 2.04},
        {"no times: the container's", {"N/A"}, 99.5},
    };
    for (const Case& c : cases) {
        std::string output;
        for (const std::string& time : c.times) output += "pts_time=" + time + "\r\n";
        output += "avg_frame_rate=25/1\nduration=99.5\n";
        EXPECT_NEAR(scannedDuration(output), c.duration, 1e-6) << c.name;
    }
    // Without a usable frame rate nothing is added for the last frame, so the result is 0.5
    // exactly.
    EXPECT_NEAR(scannedDuration("pts_time=0\npts_time=0.5\nr_frame_rate=0/0\n"), 0.5, 1e-6);
    EXPECT_EQ(scannedDuration("duration=N/A\n"), 0);
    EXPECT_EQ(scannedDuration(""), 0);
}

TEST(InputInfoTest, RefusesAnInputWithoutVideo) {
    // A video section counts only with both a width and a height above zero, and a size in an
    // audio section does not make up for a missing video stream.
    for (const std::string& output :
         {std::string(), std::string("[FORMAT]\nduration=3.0\n[/FORMAT]\n"),
          videoSection("width=720\n"), videoSection("width=0\nheight=0\n"),
          std::string("[STREAM]\ncodec_type=audio\nwidth=720\nheight=480\n[/STREAM]\n")}) {
        try {
            (void)parseStreamProbe(output);
            ADD_FAILURE() << "accepted: " << output;
        } catch (const EncoderError& error) {
            EXPECT_STREQ(error.what(), "the input has no video stream");
            EXPECT_EQ(error.exitCode(), static_cast<int>(ExitCode::BadInput));
        }
    }
}

}  // namespace
}  // namespace tolvane::cscript
