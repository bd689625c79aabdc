// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Runs the built cscript.exe with -v_codec H264, HEVC and COPY on small samples; a test whose
// encoder this machine's ffmpeg lacks is skipped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/tools/cscript/encoding_fixture.h"

namespace tolvane::cscript {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// What one run should leave: the file at output() + ending and its streams.
struct Expected {
    std::string options;
    std::string ending;
    std::string format;  // the start of ffprobe's format name
    std::string video;
    std::string tag;  // the video's codec tag, when it matters
    std::string audio;
    std::string size;
    bool twoPass;
};

// Text that does not start with a number gives 0, which then fails the duration check instead of
// throwing.
double seconds(const std::string& text) {
    return std::atof(text.c_str());
}

class CodecRunTest : public test::EncodingFixture {
protected:
    [[nodiscard]] static bool haveEncoder(const std::string& name) {
        const CapturedRun run = runCapturing({"ffmpeg", "-hide_banner", "-encoders"});
        // The blanks on both sides make the match a whole word, so libx264rgb alone does not count
        // as libx264.
        return run.output.find(" " + name + " ") != std::string::npos;
    }

    // Encodes the sample as asked and checks the file, the progress and the logs' removal.
    void expectEncoded(const Expected& c) const {
        const std::string path = output() + c.ending;
        // Cases with the same ending write to the same path; without this, a run that wrote
        // nothing could pass on the file of the case before.
        std::filesystem::remove(path);
        const CapturedRun run = encode(m_sample, c.options);
        // A failed ASSERT leaves only this helper, so the calling test still goes on to its next
        // case.
        ASSERT_EQ(run.exitCode, 0) << c.options << "\n" << run.output;
        auto entries = test::probe(path);
        EXPECT_THAT(entries["format_name"], StartsWith(c.format)) << c.options;
        EXPECT_EQ(entries["video.codec_name"], c.video) << c.options;
        // An empty tag skips the check; of the H264 cases only the first one asks for a tag.
        if (!c.tag.empty()) {
            EXPECT_EQ(entries["video.codec_tag_string"], c.tag) << c.options;
        }
        EXPECT_EQ(entries["audio.codec_name"], c.audio) << c.options;
        EXPECT_EQ(entries["video.width"] + "x" + entries["video.height"], c.size) << c.options;
        // Anything from 1.5 to 2.5 seconds passes, since whole video frames and audio packets
        // seldom end at exactly two seconds.
        EXPECT_NEAR(seconds(entries["duration"]), 2.0, 0.5) << c.options;
        expectProgressAndNoLogs(run, c.twoPass, c.options);
    }
};

TEST_F(CodecRunTest, H264EveryModeGivesAnMp4WithAac) {
    if (!haveEncoder("libx264")) GTEST_SKIP() << "this ffmpeg has no libx264";
    const std::string mp4 = "mov,mp4";
    // Sizes come out even. The clip values are left, top, right and bottom, so 1 2 2 1 takes
    // 160x120 to 157x117, which is encoded as 156x116, and the asked 101x81 becomes 100x80. The
    // last value says whether two passes are expected: yes for modes 1, 3 and 4, no for 0 and 2.
    const Expected cases[] = {
        {" -v_codec H264 -v_mode 0 -v_bitrate 300000", ".mp4", mp4, "h264", "avc1", "aac",
         "160x120", false},
        {" -v_codec h264 -v_mode 1 -v_bitrate 300000", ".mp4", mp4, "h264", "", "aac", "160x120",
         true},
        {" -v_codec H264 -v_mode 2 -v_quality 95", ".mp4", mp4, "h264", "", "aac", "160x120",
         false},
        {" -v_codec H264 -v_mode 3 -v_bitrate 300000", ".mp4", mp4, "h264", "", "aac", "160x120",
         true},
        {" -v_codec H264 -v_clip 8 8 8 8 -v_width 101 -v_height 81 -v_preproc 1 -v_mode 4 "
         "-v_bitrate 300000",
         ".mp4", mp4, "h264", "", "aac", "100x80", true},
        {" -v_codec H264 -v_clip 1 2 2 1 -v_mode 0 -v_bitrate 300000", ".mp4", mp4, "h264", "",
         "aac", "156x116", false},
    };
    for (const Expected& c : cases) expectEncoded(c);
}

TEST_F(CodecRunTest, AudioSettingAndContainerFollowTheOptionsAndTheName) {
    if (!haveEncoder("libx264")) GTEST_SKIP() << "this ffmpeg has no libx264";
    const std::string mkv = output() + ".mkv";
    // The setting reads as kilobits per second, kilohertz and channels, so 128_48_1 must give
    // 48000 Hz and one channel; the audio bitrate itself is not checked.
    const CapturedRun run =
        encode(m_sample, " -v_codec H264 -a_setting 128_48_1 -v_mode 0 -v_bitrate 300000", mkv);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto entries = test::probe(mkv);
    EXPECT_THAT(entries["format_name"], StartsWith("matroska"));
    EXPECT_EQ(entries["video.codec_name"], "h264");
    EXPECT_EQ(entries["audio.codec_name"], "aac");
    EXPECT_EQ(entries["audio.sample_rate"], "48000");
    EXPECT_EQ(entries["audio.channels"], "1");
    // The name already has an ending that H264 accepts, so no second one may be added to it.
    EXPECT_FALSE(std::filesystem::exists(mkv + ".mp4"));
}

TEST_F(CodecRunTest, HevcGivesAnMp4TaggedForEveryPlayer) {
    if (!haveEncoder("libx265")) GTEST_SKIP() << "this ffmpeg has no libx265";
    const std::string mp4 = "mov,mp4";
    // Each case asks for the hvc1 tag, as ffmpeg by itself marks HEVC in an MP4 as hev1, which
    // some players refuse.
    const Expected cases[] = {
        {" -v_codec HEVC -v_mode 0 -v_bitrate 300000", ".mp4", mp4, "hevc", "hvc1", "aac",
         "160x120", false},
        {" -v_codec hevc -v_mode 2 -v_quality 50", ".mp4", mp4, "hevc", "hvc1", "aac", "160x120",
         false},
        {" -v_codec HEVC -v_width 96 -v_height 64 -v_mode 3 -v_bitrate 300000", ".mp4", mp4, "hevc",
         "hvc1", "aac", "96x64", true},
    };
    for (const Expected& c : cases) expectEncoded(c);
    // expectEncoded does not hand its output back, so one more run is needed to look at the text.
    // x265 prints its own information lines unless told not to, and they must not mix with the
    // progress.
    const CapturedRun run = encode(m_sample, " -v_codec HEVC -v_mode 0 -v_bitrate 300000");
    EXPECT_THAT(run.output, ::testing::Not(HasSubstr("x265 [info]")));
}

TEST_F(CodecRunTest, HigherQualityGivesALargerFile) {
    if (!haveEncoder("libx264")) GTEST_SKIP() << "this ffmpeg has no libx264";
    // Starting at 0 asks only that the first file is not empty. Each later file must be strictly
    // larger than the one before, so two qualities that led to the same encoder setting, even 95
    // and 100, would fail.
    std::uintmax_t lastSize = 0;
    for (const char* quality : {"0", "50", "95", "100"}) {
        const std::string path = m_dir.file(std::string("out/q") + quality + ".mp4");
        const CapturedRun run =
            encode(m_sample, std::string(" -v_codec H264 -v_mode 2 -v_quality ") + quality, path);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::uintmax_t size = std::filesystem::file_size(path);
        EXPECT_GT(size, lastSize) << "quality " << quality;
        lastSize = size;
    }
}

TEST_F(CodecRunTest, CopyKeepsThePictureAndRestartsTheClockAtZero) {
    const std::string joined = joinedSample();
    const int frames = test::videoFrameCount(m_sample);
    // With no frames counted in the sample, a copy without a picture would satisfy the frame
    // checks below, as twice zero is still zero.
    ASSERT_GT(frames, 0);
    struct Case {
        std::string input;
        std::string output;
        std::string format;
        double duration;
        int frames;
    };
    // The joined input must give four seconds and twice the sample's frames, so frames lost at the
    // seam, or a clock that jumps there, would show. Both inputs go into both kinds of container.
    const Case cases[] = {
        {m_sample, output(), "matroska", 2.0, frames},
        {m_sample, output() + ".MP4", "mov,mp4", 2.0, frames},
        {joined, m_dir.file("out/joined.mkv"), "matroska", 4.0, 2 * frames},
        {joined, m_dir.file("out/joined.m4v"), "mov,mp4", 4.0, 2 * frames},
    };
    for (const Case& c : cases) {
        const CapturedRun run =
            encode(c.input, " -v_codec COPY -v_mode 1 -v_bitrate 690000", c.output);
        ASSERT_EQ(run.exitCode, 0) << c.output << "\n" << run.output;
        // The list names -a_setting too, although the options of these cases do not give it.
        EXPECT_THAT(run.output, HasSubstr("ignored: -v_mode -v_bitrate -a_setting\n"));
        EXPECT_THAT(run.output, HasSubstr("100%\ndone\n"));
        // output() has no ending, so COPY adds .mkv to it; the other names bring an ending that is
        // kept as written, upper case included.
        const std::string path = c.output == output() ? output() + ".mkv" : c.output;
        auto entries = test::probe(path);
        EXPECT_THAT(entries["format_name"], StartsWith(c.format)) << c.output;
        // A copy keeps the sample's codec, so any other name here would mean that the picture was
        // encoded again.
        EXPECT_EQ(entries["video.codec_name"], "mpeg2video") << c.output;
        EXPECT_FALSE(entries["audio.codec_name"].empty()) << c.output;
        EXPECT_EQ(entries["video.width"] + "x" + entries["video.height"], "160x120");
        EXPECT_NEAR(seconds(entries["duration"]), c.duration, 0.5) << c.output;
        EXPECT_EQ(test::videoFrameCount(path), c.frames) << c.output;
    }
}

TEST_F(CodecRunTest, CopyRefusesWhatWouldChangeThePicture) {
    // Each case gives a mode and a bitrate, so a missing rate cannot be the reason for the
    // refusal. The last case is not a copy at all but a codec name that is not known.
    const std::pair<std::string, std::string> cases[] = {
        {" -v_codec COPY -v_clip 8 0 8 0 -v_mode 0 -v_bitrate 1", "-v_clip"},
        {" -v_codec COPY -v_width 64 -v_height 48 -v_mode 0 -v_bitrate 1",
         "-v_width and -v_height"},
        {" -v_codec COPY -v_preproc 1 -v_mode 0 -v_bitrate 1", "-v_preproc 1"},
        {" -v_codec XVID -v_mode 0 -v_bitrate 1", "-v_codec: 'XVID'"},
    };
    for (const auto& [options, option] : cases) {
        const CapturedRun run = encode(m_sample, options);
        EXPECT_EQ(run.exitCode, 2) << options << "\n" << run.output;
        EXPECT_THAT(run.output, HasSubstr("cscript.exe: " + option)) << options;
        // A refused run may leave no file under the name that a copy would have been given.
        EXPECT_FALSE(std::filesystem::exists(output() + ".mkv")) << options;
    }
}

}  // namespace
}  // namespace tolvane::cscript
