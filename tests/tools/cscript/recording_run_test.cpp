// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Runs the built cscript.exe on recordings of several segments, on bilingual and interlaced
// inputs, and stops or kills its jobs; skipped where ffmpeg is missing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/index_file_builder.h"
#include "tests/tools/cscript/encoding_fixture.h"
#include "tools/make_samples/stream_cut.h"
#include "tools/support/child_process.h"

namespace tolvane::cscript {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Runs the built encoder script from end to end on recordings made for each test, then judges the
// results with ffprobe, the console text and the file system. The fixture cuts one generated
// program stream into segments and writes them with an index file, so the uncut stream's length is
// the measure for the joined output. Helpers read /proc to find the encoder's processes, which
// lets the last test stop them in mid-run and check that none is left. This name serves as the
// recording folder, the index file and the stem of each segment.
constexpr const char* kName = "200503082100002";

// Reads to the end of the stream rather than asking for a size first, since files under /proc
// report a size of 0. A file that is missing, or whose process has just ended, gives an empty
// string.
std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// ffprobe's key=value lines for the entries asked.
std::string probeEntries(const std::string& path, const std::string& entries) {
    // Without noprint_wrappers=1 the lines would stand between section marks such as [FORMAT].
    return runCapturing({"ffprobe", "-v", "error", "-show_entries", entries, "-of",
                         "default=noprint_wrappers=1", path})
        .output;
}

double durationOf(const std::string& path) {
    const std::string text = probeEntries(path, "format=duration");
    // From "duration=9.01" the text after "=" is read as 9.01. With no "=" in the output, npos + 1
    // wraps to 0 and the whole text is parsed, which gives 0 unless it starts with a number.
    return std::atof(text.substr(text.find('=') + 1).c_str());
}

// The processes whose command line names text, ours aside.
std::vector<int> processesNaming(const std::string& text) {
    std::vector<int> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        // Only the entries of /proc whose names are all digits are processes; the check also keeps
        // std::stoi below from throwing on the others.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string line = readAll(entry.path() / "cmdline");
        // The arguments in cmdline are separated by null characters; blanks in their place let the
        // text match across arguments.
        for (char& c : line)
            if (c == '\0') c = ' ';
        // A process that ended since the listing has an empty line here and so matches nothing.
        if (std::stoi(name) != getpid() && line.find(text) != std::string::npos)
            found.push_back(std::stoi(name));
    }
    return found;
}

// The child of parent whose command is named command, 0 when there is none yet.
int childNamed(int parent, const std::string& command) {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string stat = readAll(entry.path() / "stat");
        // A stat line reads like "123 (ffmpeg) S 100 ...". The command itself may hold a ")", so
        // the last one marks its end.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos || stat.find("(" + command + ")") == std::string::npos)
            continue;
        // Skips the bracket and the blank after it, so the first two words are the state and the
        // parent's number, S and 100 in the example.
        std::istringstream rest(stat.substr(close + 2));
        std::string state;
        int parentId = 0;
        rest >> state >> parentId;
        if (parentId == parent) return std::stoi(entry.path().filename());
    }
    return 0;
}

// Polls every 20 ms until check gives true or the limit has passed. The last call after the loop
// counts a condition that came true during the final sleep, and means that check runs at least
// once even with a limit of 0. A check may have side effects, as the one that stores ffmpeg's
// process number does.
template <typename Check>
bool within(std::chrono::milliseconds limit, Check check) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (check()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return check();
}

class RecordingRunTest : public test::EncodingFixture {
protected:
    // A recording as the recorder leaves it: kName.svi and the folder of its segments, cut at
    // packs from one program stream of the given seconds.
    std::string makeRecording(int seconds, std::size_t segments) {
        // The uncut stream lies outside the recording's folder, so it is not taken for a segment
        // and stays there to be measured.
        const std::string whole = m_dir.file("whole.m2p");
        test::makeSample(whole, seconds);
        const std::vector<std::string> pieces = cutAtPacks(readAll(whole), segments);
        tolvane::test::IndexFileBuilder builder;
        // start takes the year, month, weekday, day, hour and minute: the 2 is Tuesday, so this is
        // 2005/3/8(火) at 21:00.
        builder.title("連続ドラマ 春の雨 第1話")
            .station("フジテレビ")
            .user("山田花子")
            .channel(0, 8)
            .start(2005, 3, 2, 8, 21, 0);
        // The first piece has no number and the next ones are _1, _2 and so on, so twelve pieces
        // end at _11.
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            builder.segment(std::string(kName) + (i == 0 ? "" : "_" + std::to_string(i)) + ".m2p",
                            pieces[i]);
        }
        (void)builder.writeTo(m_dir, kName);
        // Measured rather than taken from seconds, because the sample's real length may differ a
        // little from what was asked.
        m_wholeDuration = durationOf(whole);
        return m_dir.file(std::string(kName) + "/" + kName + ".m2p");
    }

    // The out folder holds exactly these names.
    void expectOutFolder(const std::vector<std::string>& names) const {
        // The directory gives its entries in no fixed order, so they are compared without regard
        // to it. A temporary file left behind makes the check fail.
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(m_dir.file("out")))
            found.push_back(entry.path().filename());
        EXPECT_THAT(found, ::testing::UnorderedElementsAreArray(names));
    }

    // Set by makeRecording; a test must call that before it compares a length with this.
    double m_wholeDuration = 0;
};

TEST_F(RecordingRunTest, ThreeSegmentsEncodeAsTheWholeRecordingWithItsTags) {
    const std::string input = makeRecording(6, 3);
    // Makes sure that the sample is about as long as asked; otherwise an output much too short
    // could agree with a short sample.
    ASSERT_GT(m_wholeDuration, 5.5);
    struct Case {
        const char* codec;
        const char* ending;
        const char* station;  // the tag that names the station
    };
    // The station has a place of its own in each container: the artist in WMV, part of the comment
    // in MP4 and a STATION tag in Matroska.
    const Case cases[] = {{"WMV", ".wmv", "artist"},
                          {"H264", ".mp4", "comment"},
                          {"HEVC", ".mp4", "comment"},
                          {"COPY", ".mkv", "STATION"}};
    for (const Case& c : cases) {
        // The encoder is given the path without an ending and adds the one that suits the codec,
        // so "out/t_COPY" becomes "out/t_COPY.mkv".
        const std::string path = m_dir.file(std::string("out/t_") + c.codec + c.ending);
        const CapturedRun run =
            encode(input, std::string(" -v_mode 0 -v_bitrate 300000 -v_codec ") + c.codec,
                   m_dir.file(std::string("out/t_") + c.codec));
        ASSERT_EQ(run.exitCode, 0) << c.codec << "\n" << run.output;
        EXPECT_THAT(run.output, HasSubstr("recording of 3 segments: 200503082100002.m2p "
                                          "200503082100002_1.m2p 200503082100002_2.m2p\n"));
        EXPECT_NEAR(durationOf(path), m_wholeDuration, 0.2) << c.codec;
        const std::string tags = probeEntries(path, "format_tags");
        EXPECT_THAT(tags, HasSubstr("title=連続ドラマ 春の雨 第1話")) << c.codec;
        EXPECT_THAT(tags, HasSubstr("2005/3/8(火)")) << c.codec;
        EXPECT_THAT(tags, HasSubstr(std::string(c.station) + "=フジテレビ")) << c.codec;
        // The WMV output gets no date or creation time tags; its date stands only in the comment
        // checked above.
        if (std::string(c.codec) != "WMV") {
            // Only the value is checked here, since the line is matched from its "=" on.
            EXPECT_THAT(tags, HasSubstr("=2005-03-08\n")) << c.codec;
            // The recording starts at 21:00 in a zone nine hours ahead of UTC, and ffprobe shows
            // the time in UTC, hence 12:00.
            EXPECT_THAT(tags, HasSubstr("creation_time=2005-03-08T12:00:00")) << c.codec;
        }
    }
    EXPECT_TRUE(logsRemoved());
}

TEST_F(RecordingRunTest, TwelveSegmentsJoinInNumericOrder) {
    // Twelve segments reach _10 and _11, which a text sort would put before _2; three would not
    // show the difference.
    const std::string input = makeRecording(4, 12);
    const CapturedRun run = encode(input, " -v_codec COPY", m_dir.file("out/t.mkv"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string order = "recording of 12 segments: 200503082100002.m2p";
    for (int i = 1; i < 12; ++i) order += " 200503082100002_" + std::to_string(i) + ".m2p";
    EXPECT_THAT(run.output, HasSubstr(order + "\n"));
    EXPECT_NEAR(durationOf(m_dir.file("out/t.mkv")), m_wholeDuration, 0.2);
}

TEST_F(RecordingRunTest, AnExistingOutputIsReplacedAtSuccessAndTheConsoleSaysSo) {
    const std::string input = makeRecording(2, 2);
    // The earlier file is plain text, so the comparison below tells at once whether it was
    // replaced.
    const std::string path = m_dir.write("out/t.mkv", "earlier");
    const CapturedRun run = encode(input, " -v_codec COPY", path);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("replacing " + path + "\n"));
    EXPECT_NE(readAll(path), "earlier");
    expectOutFolder({"t.mkv"});
}

// An ffmpeg that stops after one second and reports success: the output is cut short.
TEST_F(RecordingRunTest, AnOutputCutShortFailsAndIsKeptUnderAnotherName) {
    // Six seconds against an output of one is far beyond the tolerance of the length check.
    const std::string input = makeRecording(6, 3);
    const std::string tools = m_dir.makeFolder("tools");
    // The script puts "-t 1" before the output path, because ffmpeg applies an option to the file
    // that follows it. It remembers the last argument, moves the others one by one to the back and
    // drops the remaining copy: "a b out" turns to "b out a", then "out a b", then "a b", and the
    // real ffmpeg is run with "a b -t 1 out".
    m_dir.write("tools/ffmpeg",
                "#!/bin/sh\nfor last; do :; done\n"
                "n=$(($# - 1))\nwhile [ $n -gt 0 ]; do set -- \"$@\" \"$1\"; "
                "shift; n=$((n - 1)); done\nshift\nexec " +
                    test::onPath("ffmpeg") + " \"$@\" -t 1 \"$last\"\n");
    fs::permissions(tools + "/ffmpeg", fs::perms::owner_all);
    // The search path will hold only this folder, so the genuine ffprobe has to be reachable in it
    // too. onPath must be called before the path is changed.
    fs::create_symlink(test::onPath("ffprobe"), tools + "/ffprobe");
    const std::string path = m_dir.write("out/t.mp4", "earlier");
    // A copy is needed, since the pointer from getenv may no longer be valid after setenv.
    const std::string searchPath = std::getenv("PATH");
    setenv("PATH", tools.c_str(), 1);
    const CapturedRun run = encode(input, " -v_mode 0 -v_bitrate 300000 -v_codec H264", path);
    // Restored before the first check, so that the probes below and later tests in this process
    // find the usual programs.
    setenv("PATH", searchPath.c_str(), 1);
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_THAT(run.output, HasSubstr("cscript.exe: the output lasts 1."));
    EXPECT_THAT(run.output, HasSubstr("kept as " + m_dir.file("out/t.check-failed.mp4")));
    // EXPECT_TRUE on the comparison keeps a failure from printing a whole video file, as EXPECT_EQ
    // would.
    EXPECT_TRUE(readAll(path) == "earlier");
    // The refused output stands beside the earlier one and has not replaced it.
    expectOutFolder({"t.mp4", "t.check-failed.mp4"});
    EXPECT_NEAR(durationOf(m_dir.file("out/t.check-failed.mp4")), 1.0, 0.2);
}

TEST_F(RecordingRunTest, DualChannelAudioGivesTwoNamedMonoTracks) {
    const std::string input = m_dir.file("dual/dual.m2p");
    m_dir.makeFolder("dual");
    // The sine source has one channel, so it is widened to two before libtwolame marks them as
    // dual channel. Both sources run without end, and only "-t 2" stops them.
    ASSERT_EQ(runCapturing({"ffmpeg",
                            "-v",
                            "error",
                            "-f",
                            "lavfi",
                            "-i",
                            "testsrc=size=160x120:rate=30000/1001",
                            "-f",
                            "lavfi",
                            "-i",
                            "sine=f=440:r=48000",
                            "-filter_complex",
                            "[1]aformat=channel_layouts=stereo[a]",
                            "-map",
                            "0",
                            "-map",
                            "[a]",
                            "-t",
                            "2",
                            "-c:v",
                            "mpeg2video",
                            "-c:a",
                            "libtwolame",
                            "-mode",
                            "dual_channel",
                            "-b:a",
                            "192k",
                            "-f",
                            "vob",
                            input})
                  .exitCode,
              0)
        << "this ffmpeg has no libtwolame";
    struct Case {
        const char* codec;
        const char* output;
        const char* audio;  // the audio streams' channels and default flags
    };
    // H264 outputs get one mono track for each language, the main one first and marked as default.
    // MP4 holds the track's name in handler_name and Matroska in title. WMV keeps both channels in
    // a single stream.
    const Case cases[] = {
        {"H264", "out/d.mp4",
         "channels=1\nDISPOSITION:default=1\nTAG:handler_name=主音声\n"
         "channels=1\nDISPOSITION:default=0\nTAG:handler_name=副音声\n"},
        {"H264", "out/d.mkv",
         "channels=1\nDISPOSITION:default=1\nTAG:title=主音声\n"
         "channels=1\nDISPOSITION:default=0\nTAG:title=副音声\n"},
        {"WMV", "out/d.wmv", "channels=2\nDISPOSITION:default=0\n"},
    };
    for (const Case& c : cases) {
        const std::string path = m_dir.file(c.output);
        const CapturedRun run =
            encode(input, std::string(" -v_mode 0 -v_bitrate 300000 -v_codec ") + c.codec, path);
        ASSERT_EQ(run.exitCode, 0) << c.output << "\n" << run.output;
        const CapturedRun streams =
            runCapturing({"ffprobe", "-v", "error", "-select_streams", "a", "-show_entries",
                          "stream=channels:stream_disposition=default:stream_tags=title,handler_"
                          "name",
                          "-of", "default=noprint_wrappers=1", path});
        std::string audio = streams.output;
        // Matroska tracks carry the handler name as a tag of its own; only the title counts.
        for (std::size_t at; (at = audio.find("TAG:HANDLER_NAME=")) != std::string::npos;)
            audio.erase(at, audio.find('\n', at) + 1 - at);
        // Comparing the whole text also fixes the number of audio streams and their order.
        EXPECT_EQ(audio, c.audio) << c.output;
    }
    // A stereo input gives one stereo track.
    const CapturedRun run =
        encode(m_sample, " -v_mode 0 -v_bitrate 300000 -v_codec H264", m_dir.file("out/s.mp4"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The csv form without a section name prints one line per stream, so "2\n" means exactly one
    // track with two channels.
    EXPECT_EQ(runCapturing({"ffprobe", "-v", "error", "-select_streams", "a", "-show_entries",
                            "stream=channels", "-of", "csv=p=0", m_dir.file("out/s.mp4")})
                  .output,
              "2\n");
}

TEST_F(RecordingRunTest, InterlacedInputStaysInterlacedUnlessDeinterlaced) {
    const std::string input = m_dir.file("fields/fields.m2p");
    m_dir.makeFolder("fields");
    // The two flags make the MPEG-2 encoder use interlaced coding, and "-top 1" marks the top
    // field as first; this is what shows up as "tt" below.
    ASSERT_EQ(runCapturing({"ffmpeg", "-v", "error", "-f", "lavfi", "-i",
                            "testsrc=size=160x120:rate=30000/1001", "-t", "2", "-c:v", "mpeg2video",
                            "-flags", "+ildct+ilme", "-top", "1", "-f", "vob", input})
                  .exitCode,
              0);
    // The second case differs from the first only in "-v_preproc 1", so that option alone accounts
    // for the progressive result.
    const std::pair<const char*, const char*> cases[] = {
        {" -v_mode 0 -v_bitrate 300000 -v_codec H264", "field_order=tt\n"},
        {" -v_mode 0 -v_bitrate 300000 -v_codec H264 -v_preproc 1", "field_order=progressive\n"},
        {" -v_mode 0 -v_bitrate 300000 -v_codec HEVC", "field_order=tt\n"},
    };
    for (const auto& [options, order] : cases) {
        // All cases write to the same path, so from the second on an earlier output is replaced
        // and the probe sees the newest one.
        const std::string path = m_dir.file("out/i.mkv");
        const CapturedRun run = encode(input, options, path);
        ASSERT_EQ(run.exitCode, 0) << options << "\n" << run.output;
        EXPECT_EQ(probeEntries(path, "stream=field_order"), order) << options;
    }
}

// A stop in any of its ways leaves an earlier output as it was, no temporary file and no
// encoder running.
TEST_F(RecordingRunTest, AStoppedOrKilledJobLeavesTheEarlierOutputAndNoEncoder) {
    // The recording is long so that the encode is still under way when the stop comes.
    const std::string input = makeRecording(90, 3);
    const std::string path = m_dir.file("out/t.mp4");
    // The signal goes to the encoder alone, to the script runner alone, to both through their
    // group, or to the runner as a SIGKILL, which it cannot catch and so cannot tidy up after.
    enum class Stop { KillFfmpeg, TermCscript, TermGroup, KillCscript };
    for (const Stop stop :
         {Stop::KillFfmpeg, Stop::TermCscript, Stop::TermGroup, Stop::KillCscript}) {
        SCOPED_TRACE(static_cast<int>(stop));
        (void)m_dir.write("out/t.mp4", "earlier");
        ChildSetup setup;
        // The job runs in the background, so its output goes to a file that is read once it has
        // ended. The file lies outside the out folder and does not disturb the check of its names.
        setup.outputPath = m_dir.file("console.txt");
        setup.errorsWithOutput = true;
        // Tolvane starts the encoder in a process group of its own; setsid execs it in one.
        const int cscript = startChild(
            {"setsid", CSCRIPT_PATH, test::kScript, "-input", input, "-output", path, "-a_setting",
             "64_44_2", "-v_mode", "0", "-v_bitrate", "300000", "-v_codec", "H264"},
            setup);
        // Used only in the message of a failed check, to show how long the job had run.
        const auto started = std::chrono::steady_clock::now();
        int ffmpeg = 0;
        // The lambda stores the number it finds and tells whether it is a real one; the switch
        // below needs it to signal ffmpeg.
        ASSERT_TRUE(within(std::chrono::seconds(10),
                           [&] { return (ffmpeg = childNamed(cscript, "ffmpeg")) != 0; }));
        // A short wait lets ffmpeg get past its start before it is stopped.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        switch (stop) {
            case Stop::KillFfmpeg:
                kill(ffmpeg, SIGKILL);
                break;
            case Stop::TermCscript:
                kill(cscript, SIGTERM);
                break;
            case Stop::TermGroup:
                // A negative number addresses a process group. setsid made this process the leader
                // of its group, so the group has the same number.
                kill(-cscript, SIGTERM);
                break;
            case Stop::KillCscript:
                kill(cscript, SIGKILL);
                break;
        }
        // Waits for the end and collects the exit status; only after this is the console file
        // complete as far as this process goes.
        const ChildExit exit = waitChild(cscript);
        const auto stopped = std::chrono::steady_clock::now() - started;
        const std::string console = readAll(m_dir.file("console.txt"));
        if (stop == Stop::KillCscript) {
            EXPECT_TRUE(exit.signalled);
        } else if (stop == Stop::KillFfmpeg) {
            // The runner hands on the encoder's death as a shell would: 128 + 9 = 137.
            EXPECT_EQ(exit.shellCode(), 128 + SIGKILL) << console;
        } else {
            // A SIGTERM gives 128 + 15 = 143, whether the runner got it alone or together with
            // ffmpeg.
            EXPECT_EQ(exit.shellCode(), 128 + SIGTERM) << console;
            EXPECT_THAT(console, HasSubstr("stopped; the output was not written"));
        }
        // The input and output paths on the command lines lie in this test's own folder, so its
        // path finds the job's processes and no others. The encoder may need a moment to end after
        // the runner has gone, hence the wait.
        EXPECT_TRUE(
            within(std::chrono::seconds(2), [&] { return processesNaming(m_dir.path()).empty(); }));
        EXPECT_TRUE(readAll(path) == "earlier")
            << "ended after " << std::chrono::duration<double>(stopped).count() << " s";
        // An unfinished output under any other name would show up here, even after the SIGKILL.
        expectOutFolder({"t.mp4"});
    }
}

}  // namespace
}  // namespace tolvane::cscript
