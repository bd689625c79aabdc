// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Runs the built cscript.exe on small samples made with ffmpeg; skipped where ffmpeg is missing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "tests/support/temp_dir.h"
#include "tools/cscript/encode_job.h"
#include "tools/support/child_process.h"
#include "tools/support/sample_stream.h"

namespace tolvane::cscript {
namespace {

using ::testing::HasSubstr;

// One element of the argument vector, spaces and backslashes included. It must not go through
// words(), which would break it at "Program Files".
const std::string kScript = "c:\\Program Files\\Windows Media Components\\Encoder\\wmcmd.vbs";

// Splits at whitespace and drops empty pieces, so "  -v_mode 0" gives "-v_mode" and "0". It knows
// no quoting: a path with a space would fall apart, so encode() uses it for the options alone.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) result.push_back(word);
    return result;
}

// Both programs are needed: ffprobe serves probe() and the clip cases. ffprobe is not tried when
// ffmpeg already fails.
bool haveFfmpeg() {
    return runCapturing({"ffmpeg", "-version"}).exitCode == 0 &&
           runCapturing({"ffprobe", "-version"}).exitCode == 0;
}

// An MPEG-2 program stream like the recorder's, 160x120 at 29.97 frames, 48 kHz stereo.
void makeSample(const std::string& path, int seconds) {
    // Fields not set here keep their defaults. The clip expectations and the "160x120 frame"
    // message depend on this size.
    SampleStreamFormat format;
    format.seconds = static_cast<unsigned>(seconds);
    format.width = 160;
    format.height = 120;
    format.channels = 2;
    const CapturedRun run = runCapturing(sampleStreamCommand(format, path));
    // ASSERT_EQ leaves only this function, not its caller. When SetUp calls it, gtest still sees
    // the fatal failure and does not run the test body.
    ASSERT_EQ(run.exitCode, 0) << run.output;
}

// ffprobe's entries for the file, stream entries prefixed by the codec type ("video.width").
std::map<std::string, std::string> probe(const std::string& path) {
    const CapturedRun run = runCapturing(
        {"ffprobe", "-v", "error", "-show_entries",
         "format=format_name:stream=codec_type,codec_name,width,height,sample_rate,channels",
         path});
    std::map<std::string, std::string> entries;
    // Collects one section until its closing line, because the prefix depends on codec_type, which
    // may come after other keys such as codec_name.
    std::map<std::string, std::string> section;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        // Splits at the first '=', so a value may hold more of them. Opening lines such as
        // "[STREAM]" match neither branch and are passed over.
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            section[line.substr(0, equals)] = line.substr(equals + 1);
        } else if (line == "[/STREAM]" || line == "[/FORMAT]") {
            // A video stream's codec_name=wmv2 becomes "video.codec_name"; format entries keep
            // their bare key, as in "format_name". A second stream of the same type would
            // overwrite the first.
            const std::string prefix = line == "[/STREAM]" ? section["codec_type"] + "." : "";
            for (const auto& [key, value] : section) entries[prefix + key] = value;
            // Without this, the video stream's width and height would turn up again under
            // "audio.".
            section.clear();
        }
    }
    return entries;
}

// Gives each test its own folder, sample and TMPDIR. The environment belongs to the whole process,
// so what SetUp changes there has to be put back for the tests that follow.
class CscriptRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg or ffprobe is not installed";
        // The runs' private log folders land here, where the test can see them go.
        m_logs = m_dir.makeFolder("tmp");
        // Copied before setenv, which may invalidate the pointer from getenv. The optional keeps
        // "not set" apart from "set but empty".
        if (const char* given = std::getenv("TMPDIR")) m_givenTmp = given;
        // Child processes inherit this, so it must be set before the program under test starts.
        setenv("TMPDIR", m_logs.c_str(), 1);
        m_dir.makeFolder("out");
        m_sample = m_dir.file("rec.m2p");
        makeSample(m_sample, 2);
    }

    void TearDown() override {
        // Either restores the earlier value or removes the variable, so later tests don't inherit
        // a path into this test's folder.
        if (m_givenTmp)
            setenv("TMPDIR", m_givenTmp->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    // Input and output go in as whole arguments; only the options are split into words. They come
    // last, after the fixed audio setting.
    CapturedRun encode(const std::string& input, const std::string& options) const {
        std::vector<std::string> arguments{CSCRIPT_PATH, kScript,  "-input",     input,
                                           "-output",    output(), "-a_setting", "64_44_2"};
        for (const std::string& word : words(options)) arguments.push_back(word);
        return runCapturing(arguments);
    }

    // Has no extension: the tests look for the result at this path plus ".wmv".
    [[nodiscard]] std::string output() const { return m_dir.file("out/title_rec"); }

    // Also true when a run never made a log folder, so it says that nothing is left, not that logs
    // existed.
    [[nodiscard]] bool logsRemoved() const { return std::filesystem::is_empty(m_logs); }

    tolvane::test::TempDir m_dir;
    std::string m_logs;
    std::optional<std::string> m_givenTmp;
    std::string m_sample;
};

TEST_F(CscriptRunTest, EveryModeGivesAWindowsMediaFile) {
    struct Case {
        std::string options;
        bool twoPass;
    };
    // Modes 1, 3 and 4 encode in two passes; 0, 2 and -1 in one. Mode 2 takes a quality in place
    // of a bitrate.
    const Case cases[] = {
        {"  -v_mode 0 -v_bitrate 690000", false}, {"  -v_mode 1 -v_bitrate 300000", true},
        {"  -v_mode 2 -v_quality 95", false},     {"  -v_mode 3 -v_bitrate 300000", true},
        {"  -v_mode 4 -v_bitrate 300000", true},  {"  -v_mode -1 -v_bitrate 300000", false},
    };
    for (const Case& c : cases) {
        // Otherwise a run that wrote nothing could pass on the previous case's file. In the first
        // case there is no file, which remove() accepts.
        std::filesystem::remove(output() + ".wmv");
        const CapturedRun run = encode(m_sample, c.options);
        ASSERT_EQ(run.exitCode, 0) << c.options << "\n" << run.output;
        // Not const, because operator[] inserts missing keys. An entry ffprobe did not print reads
        // as "" and fails its comparison.
        auto entries = probe(output() + ".wmv");
        EXPECT_EQ(entries["format_name"], "asf") << c.options;
        EXPECT_EQ(entries["video.codec_name"], "wmv2") << c.options;
        EXPECT_EQ(entries["audio.codec_name"], "wmav2") << c.options;
        // The sample has 48 kHz sound, so 44100 shows that the audio was resampled and not just
        // copied.
        EXPECT_EQ(entries["audio.sample_rate"], "44100") << c.options;
        EXPECT_EQ(entries["audio.channels"], "2") << c.options;
        EXPECT_THAT(run.output, HasSubstr("0%\n")) << c.options;
        EXPECT_THAT(run.output, HasSubstr("100%\ndone\n")) << c.options;
        // Compares two booleans, so the 50% line must appear in a two-pass run and must be absent
        // from a one-pass run.
        EXPECT_EQ(run.output.find("50%\n") != std::string::npos, c.twoPass) << run.output;
        EXPECT_TRUE(logsRemoved()) << c.options;
    }
}

TEST_F(CscriptRunTest, ClipAndSizeGiveTheExpectedDimensions) {
    // The clip values come off the 160x120 frame: 8 on each side leaves 160 - 16 = 144 by 120 - 16
    // = 104. Odd results go down to even: 1 2 2 1 leaves 157x117, which becomes 156x116, and a
    // requested 101x81 becomes 100x80. With both clip and size given, the requested size is the
    // final one.
    const std::pair<std::string, std::string> cases[] = {
        {" -v_clip 8 8 8 8", "144x104"},
        {" -v_clip 1 2 2 1", "156x116"},
        {" -v_width 101 -v_height 81", "100x80"},
        {" -v_clip 20 0 20 0 -v_width 64 -v_height 48 -v_preproc 1", "64x48"},
    };
    for (const auto& [options, dimensions] : cases) {
        // The cases share one output file. Their expected sizes all differ, so a leftover from the
        // case before would show as a mismatch.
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
    // Exit code 2 stands for bad options, 3 for unusable input and 1 is ffmpeg's own. In the clip
    // case 81 + 80 = 161 exceeds the width of 160 by one. The same text file gives 3 with -v_clip,
    // which makes ffprobe look at the input first, and 1 without it, where ffmpeg is the first to
    // fail.
    const Case cases[] = {
        {m_sample, " -v_mode 0 -v_bitrate 690000 -v_turbo 1", 2, "unknown option '-v_turbo'"},
        {m_sample, " -v_mode 0 -v_bitrate 69k", 2, "-v_bitrate: '69k' is not a number"},
        {m_sample, " -v_clip 81 1 80 0 -v_mode 0 -v_bitrate 1000", 2,
         "-v_clip 81 1 80 0 reaches beyond the 160x120 frame"},
        {m_dir.file("missing.m2p"), " -v_mode 0 -v_bitrate 1000", 3,
         "cannot read the input file " + m_dir.file("missing.m2p")},
        {m_dir.write("text.m2p", "not a recording"), " -v_clip 0 0 0 0 -v_bitrate 1000", 3,
         "ffprobe cannot read the input"},
        {m_dir.write("text.m2p", "not a recording"), " -v_bitrate 1000", 1,
         "ffmpeg failed with exit code 1"},
    };
    for (const Case& c : cases) {
        const CapturedRun run = encode(c.input, c.options);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.options << "\n" << run.output;
        EXPECT_THAT(run.output, HasSubstr("cscript.exe: " + c.message)) << c.options;
        // No case in this test succeeds, so the file can't come from an earlier one.
        EXPECT_FALSE(std::filesystem::exists(output() + ".wmv")) << c.options;
    }
}

TEST_F(CscriptRunTest, PassesOnFfmpegsExitCode) {
    // Built by hand because encode() always writes into the existing "out" folder, while this
    // needs an output folder that ffmpeg cannot open.
    const CapturedRun run = runCapturing({CSCRIPT_PATH, kScript, "-input", m_sample, "-output",
                                          m_dir.file("no/such/folder/x"), "-v_bitrate", "1000"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("cscript.exe: ffmpeg failed with exit code 1"));
    EXPECT_TRUE(logsRemoved());
}

TEST_F(CscriptRunTest, MissingFfmpegIsReported) {
    // With a clip the frame size is needed first, so ffprobe is the program found missing; without
    // one, ffmpeg is.
    const std::pair<std::string, std::string> cases[] = {
        {" -v_bitrate 1000", "ffmpeg was not found on PATH"},
        {" -v_clip 0 0 0 0 -v_bitrate 1000", "ffprobe was not found on PATH"},
    };
    // A copy, since the setenv below may invalidate the pointer that getenv returns.
    const std::string path = std::getenv("PATH");
    setenv("PATH", m_dir.makeFolder("empty").c_str(), 1);
    for (const auto& [options, message] : cases) {
        const CapturedRun run = encode(m_sample, options);
        // 127 is the shell's code for a command that was not found. The loop uses EXPECT, not
        // ASSERT, because an early return would skip restoring PATH.
        EXPECT_EQ(run.exitCode, 127) << options;
        EXPECT_THAT(run.output, HasSubstr("cscript.exe: " + message));
    }
    setenv("PATH", path.c_str(), 1);
}

TEST_F(CscriptRunTest, DurationIsSummedWhereTheClockRestarts) {
    const std::string joined = m_dir.file("joined.m2p");
    {
        // Two copies of the same stream, end to end, make the timestamps start over in the middle.
        // The temporary ofstream closes at the end of its statement, so the file is complete
        // before it is probed.
        std::ifstream part(m_sample, std::ios::binary);
        std::ostringstream bytes;
        bytes << part.rdbuf();
        std::ofstream(joined, std::ios::binary) << bytes.str() << bytes.str();
    }
    EXPECT_NEAR(probeInput(m_sample).duration, 2.0, 0.1);
    const InputInfo info = probeInput(joined);
    // 2 s + 2 s. Reading the clock from the first to the last packet would give about 2.
    EXPECT_NEAR(info.duration, 4.0, 0.1);
    EXPECT_EQ(info.width, 160);
    EXPECT_EQ(info.height, 120);
    const CapturedRun run = encode(joined, " -v_mode 1 -v_bitrate 300000");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(CscriptRunTest, TerminationEndsFfmpegAndRemovesTheLogs) {
    // Replaces the 2 s sample with a longer one, so that encoding is still under way when the
    // signal arrives.
    makeSample(m_sample, 30);
    const CapturedRun run =
        runCapturing({CSCRIPT_PATH, kScript, "-input", m_sample, "-output", output(), "-v_mode",
                      "1", "-v_bitrate", "300000"},
                     [sent = false](int pid, const std::string& output) mutable {
                         // The output passed in grows with each call and keeps its "0%" line, so
                         // without the flag every later call would send the signal again. Waiting
                         // for that line means the encode has begun.
                         if (sent || output.find("0%\n") == std::string::npos) return;
                         kill(pid, SIGTERM);
                         sent = true;
                     });
    // 128 + 15 = 143, the shell's code for a program ended by SIGTERM.
    EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.output;
    EXPECT_THAT(run.output, ::testing::Not(HasSubstr("done")));
    EXPECT_TRUE(logsRemoved());
}

}  // namespace
}  // namespace tolvane::cscript
