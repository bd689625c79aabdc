// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Runs the built cscript.exe on small samples made with ffmpeg; skipped where ffmpeg is missing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>

#include "tests/tools/cscript/encoding_fixture.h"
#include "tools/cscript/encode_job.h"
#include "tools/support/child_process.h"

namespace tolvane::cscript {
namespace {

using ::testing::HasSubstr;

// Runs the built program as a child process and judges it from outside, by its exit code, its
// output and the files it leaves. Most runs go through the fixture's encode with a sample input
// and an option string, and successful results are read back with probe. Some tests replace PATH
// to control which tools are found. That changes the whole test process, so PATH must be put back
// before anything else looks up a tool.
class CscriptRunTest : public test::EncodingFixture {};

using test::kScript;
using test::makeSample;
using test::onPath;
using test::probe;

TEST_F(CscriptRunTest, EveryModeGivesAWindowsMediaFile) {
    struct Case {
        std::string options;
        bool twoPass;
    };
    // Modes 1, 3 and 4 are expected to run two passes, and modes 0, 2 and -1 a single one;
    // expectProgressAndNoLogs is told which.
    const Case cases[] = {
        {"  -v_mode 0 -v_bitrate 690000", false}, {"  -v_mode 1 -v_bitrate 300000", true},
        {"  -v_mode 2 -v_quality 95", false},     {"  -v_mode 3 -v_bitrate 300000", true},
        {"  -v_mode 4 -v_bitrate 300000", true},  {"  -v_mode -1 -v_bitrate 300000", false},
    };
    for (const Case& c : cases) {
        // All cases share one output name, so a file left by the previous case could otherwise be
        // probed in place of a missing new one.
        std::filesystem::remove(output() + ".wmv");
        const CapturedRun run = encode(m_sample, c.options);
        ASSERT_EQ(run.exitCode, 0) << c.options << "\n" << run.output;
        auto entries = probe(output() + ".wmv");
        EXPECT_EQ(entries["format_name"], "asf") << c.options;
        EXPECT_EQ(entries["video.codec_name"], "wmv2") << c.options;
        EXPECT_EQ(entries["audio.codec_name"], "wmav2") << c.options;
        EXPECT_EQ(entries["audio.sample_rate"], "44100") << c.options;
        EXPECT_EQ(entries["audio.channels"], "2") << c.options;
        expectProgressAndNoLogs(run, c.twoPass, c.options);
    }
}

TEST_F(CscriptRunTest, ClipAndSizeGiveTheExpectedDimensions) {
    // The sample is 160x120. Clipping 8 on each side leaves 160-16=144 by 120-16=104. Clipping 1 2
    // 2 1 would leave 157x117, and the even size 156x116 is expected, just as 101x81 becomes
    // 100x80. The last case clips to 120x120 and then scales to 64x48.
    const std::pair<std::string, std::string> cases[] = {
        {" -v_clip 8 8 8 8", "144x104"},
        {" -v_clip 1 2 2 1", "156x116"},
        {" -v_width 101 -v_height 81", "100x80"},
        {" -v_clip 20 0 20 0 -v_width 64 -v_height 48 -v_preproc 1", "64x48"},
    };
    for (const auto& [options, dimensions] : cases) {
        const CapturedRun run = encode(m_sample, options + " -v_mode 0 -v_bitrate 200000");
        ASSERT_EQ(run.exitCode, 0) << options << "\n" << run.output;
        auto entries = probe(output() + ".wmv");
        EXPECT_EQ(entries["video.width"] + "x" + entries["video.height"], dimensions) << options;
    }
}

TEST_F(CscriptRunTest, FaultsEndWithAMessageAndANonZeroExitCode) {
    struct Case {
        std::string input;
        std::string options;
        int exitCode;
        std::string message;
    };
    // Bad options are expected to end with 2 and an unreadable input with 3. The clip case is one
    // pixel too wide: the first and third values are horizontal, and 81+80=161 exceeds 160. The
    // text file is tried with and without a clip, and must give the same message both ways.
    const Case cases[] = {
        {m_sample, " -v_mode 0 -v_bitrate 690000 -v_turbo 1", 2, "unknown option '-v_turbo'"},
        {m_sample, " -v_mode 0 -v_bitrate 69k", 2, "-v_bitrate: '69k' is not a number"},
        {m_sample, " -v_clip 81 1 80 0 -v_mode 0 -v_bitrate 1000", 2,
         "-v_clip 81 1 80 0 reaches beyond the 160x120 frame"},
        {m_dir.file("missing.m2p"), " -v_mode 0 -v_bitrate 1000", 3,
         "cannot read the input file " + m_dir.file("missing.m2p")},
        {m_dir.write("text/text.m2p", "not a recording"), " -v_clip 0 0 0 0 -v_bitrate 1000", 3,
         "ffprobe cannot read the input"},
        {m_dir.write("text/text.m2p", "not a recording"), " -v_bitrate 1000", 3,
         "ffprobe cannot read the input"},
    };
    for (const Case& c : cases) {
        const CapturedRun run = encode(c.input, c.options);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.options << "\n" << run.output;
        EXPECT_THAT(run.output, HasSubstr("cscript.exe: " + c.message)) << c.options;
        EXPECT_FALSE(std::filesystem::exists(output() + ".wmv")) << c.options;
    }
    // Started directly because encode takes only an input and options, while this case needs an
    // output folder that does not exist.
    const CapturedRun run = runCapturing({CSCRIPT_PATH, kScript, "-input", m_sample, "-output",
                                          m_dir.file("no/such/folder/x"), "-v_bitrate", "1000"});
    EXPECT_EQ(run.exitCode, 5) << run.output;
    EXPECT_THAT(run.output, HasSubstr("cscript.exe: cannot write into the output folder " +
                                      m_dir.file("no/such/folder")));
    EXPECT_TRUE(logsRemoved());
}

TEST_F(CscriptRunTest, PassesOnFfmpegsExitCode) {
    const std::string tools = m_dir.makeFolder("tools");
    m_dir.write("tools/ffmpeg", "#!/bin/sh\nexit 7\n");
    std::filesystem::permissions(tools + "/ffmpeg", std::filesystem::perms::owner_all);
    // The real ffprobe is linked in so that probing the input still works and the failure comes
    // from ffmpeg. The lookup has to happen before PATH is narrowed to this folder.
    std::filesystem::create_symlink(onPath("ffprobe"), tools + "/ffprobe");
    // Copied into a string, since setenv may invalidate the pointer that getenv returned.
    const std::string path = std::getenv("PATH");
    setenv("PATH", tools.c_str(), 1);
    const CapturedRun run = encode(m_sample, " -v_bitrate 1000");
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(run.exitCode, 7) << run.output;
    EXPECT_THAT(run.output, HasSubstr("cscript.exe: ffmpeg failed with exit code 7"));
    EXPECT_TRUE(logsRemoved());
    // A failed encode must not leave a partial output file behind either.
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.file("out")));
}

// Checks the tools one at a time: with an empty folder as PATH ffprobe is reported first, and once
// ffprobe is linked in, the missing one is ffmpeg.
TEST_F(CscriptRunTest, MissingFfmpegIsReported) {
    const std::string tools = m_dir.makeFolder("tools");
    const std::string path = std::getenv("PATH");
    setenv("PATH", tools.c_str(), 1);
    CapturedRun run = encode(m_sample, " -v_bitrate 1000");
    EXPECT_EQ(run.exitCode, 127);
    EXPECT_THAT(run.output, HasSubstr("cscript.exe: ffprobe was not found on PATH"));
    // Restored in between because onPath has to find the real ffprobe.
    setenv("PATH", path.c_str(), 1);
    std::filesystem::create_symlink(onPath("ffprobe"), tools + "/ffprobe");
    setenv("PATH", tools.c_str(), 1);
    run = encode(m_sample, " -v_bitrate 1000");
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(run.exitCode, 127);
    EXPECT_THAT(run.output, HasSubstr("cscript.exe: ffmpeg was not found on PATH"));
}

TEST_F(CscriptRunTest, DurationIsSummedWhereTheClockRestarts) {
    const std::string joined = joinedSample();
    EXPECT_NEAR(probeInput(m_sample).duration, 2.0, 0.1);
    const InputInfo info = probeInput(joined);
    // Twice the 2.0 of the single sample. A duration taken from one part alone would miss 4.0 by
    // far more than the tolerance of 0.1.
    EXPECT_NEAR(info.duration, 4.0, 0.1);
    EXPECT_EQ(info.width, 160);
    EXPECT_EQ(info.height, 120);
    const CapturedRun run = encode(joined, " -v_mode 1 -v_bitrate 300000");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(CscriptRunTest, TerminationEndsFfmpegAndRemovesTheLogs) {
    // Replaces the short sample with a longer one, so the encode is still running when the signal
    // arrives.
    makeSample(m_sample, 30);
    // Mode 1 makes two passes with either codec, so there are pass logs to clean up after the
    // interruption.
    for (const char* codec : {"WMV", "H264"}) {
        const CapturedRun run =
            runCapturing({CSCRIPT_PATH, kScript, "-input", m_sample, "-output", output(), "-v_mode",
                          "1", "-v_bitrate", "300000", "-v_codec", codec},
                         [sent = false](int pid, const std::string& output) mutable {
                             // Waits for a progress line, so the signal lands once encoding is
                             // under way and not during start-up. The sent flag lives in the
                             // mutable lambda and keeps later output from sending a second signal.
                             if (sent || output.find("0%\n") == std::string::npos) return;
                             kill(pid, SIGTERM);
                             sent = true;
                         });
        // Follows the shell convention for a process ended by a signal: SIGTERM is 15 on Linux, so
        // 143 is expected.
        EXPECT_EQ(run.exitCode, 128 + SIGTERM) << codec << "\n" << run.output;
        EXPECT_THAT(run.output, ::testing::Not(HasSubstr("done"))) << codec;
        // Shows that the run was really cut short and did not finish before the signal took
        // effect.
        EXPECT_THAT(run.output, ::testing::Not(HasSubstr("100%"))) << codec;
        EXPECT_TRUE(logsRemoved()) << codec;
    }
}

}  // namespace
}  // namespace tolvane::cscript
