// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Prints the wall time of cscript.exe on a recording of four segments, 1 GiB in all, as
// Tolvane starts it, beside ffmpeg run directly with the same passes on the same recording
// joined into one file, for H.264 (one pass, into MP4) and COPY (into MKV), alternately, the
// page cache dropped before every timed run where root may drop it, and their ratio.
// Usage: recording_bench [repetitions, default 3] [MiB, default 1024] [codec ...]
// (codecs H264 and COPY by default). Making the recording is about a minute's work for ffmpeg.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/cscript/bench_runs.h"
#include "bench/support/bench_support.h"
#include "tests/support/index_file_builder.h"
#include "tests/support/temp_dir.h"
#include "tools/cscript/command_line.h"
#include "tools/cscript/encode_job.h"
#include "tools/cscript/encoder_error.h"
#include "tools/cscript/ffmpeg_arguments.h"
#include "tools/cscript/recording_tags.h"
#include "tools/make_samples/stream_cut.h"
#include "tools/support/sample_stream.h"

namespace {

using namespace tolvane::cscript;

constexpr const char* kName = "200503082100002";
constexpr std::size_t kSegments = 4;

// A recording-like stream of 720x480 MPEG-2 at a constant 8 Mbit/s, as a recorder writes it,
// with stereo MPEG audio, cut off at the given size (1 GiB is about 17 minutes).
void makeStream(const std::string& path, long long bytes) {
    tolvane::SampleStreamFormat format;
    format.seconds = 7200;
    format.width = 720;
    format.height = 480;
    format.videoBitrate = "8M";
    format.audioBitrate = "256k";
    format.channels = 2;
    std::vector<std::string> command = tolvane::sampleStreamCommand(format, path);
    command.insert(command.end() - 1, {"-minrate", "8M", "-maxrate", "8M", "-bufsize", "1835k",
                                       "-fs", std::to_string(bytes)});
    bench::mustRun(command);
}

std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The recorder's layout beside the joined stream: kName.svi and kName/ with four segments cut
// at packs. Returns the data file path that Tolvane passes.
std::string makeRecording(const tolvane::test::TempDir& folder, const std::string& joined) {
    tolvane::test::IndexFileBuilder recording;
    recording.title("連続ドラマ 春の雨 第1話").user("山田花子").start(2005, 3, 2, 8, 21, 0);
    std::vector<std::string> pieces = tolvane::cutAtPacks(readAll(joined), kSegments);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        recording.segment(std::string(kName) + (i == 0 ? "" : "_" + std::to_string(i)) + ".m2p",
                          std::move(pieces[i]));
    }
    recording.writeTo(folder, kName);
    return folder.file(std::string(kName) + "/" + kName + ".m2p");
}

struct Codec {
    const char* name;
    const char* ending;
};

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const long long mebibytes = argc > 2 ? std::max(8, std::atoi(argv[2])) : 1024;
    std::vector<Codec> codecs;
    for (int i = 3; i < argc; ++i)
        codecs.push_back({argv[i], std::string(argv[i]) == "COPY" ? ".mkv" : ".mp4"});
    if (codecs.empty()) codecs = {{"H264", ".mp4"}, {"COPY", ".mkv"}};
    try {
        const tolvane::test::TempDir folder;
        const std::string joined = folder.path() + "/joined.m2p";
        makeStream(joined, mebibytes * 1048576);
        const std::string dataFile = makeRecording(folder, joined);
        InputInfo input = probeInput(joined);
        input.tags = readRecordingTags(folder.path() + "/" + kName);
        std::printf("recording: %zu segments, %lld MiB, %.1f s; page cache %s\n", kSegments,
                    mebibytes, input.duration,
                    tolvane::bench::dropCaches() ? "dropped before each run" : "kept (not root)");
        bench::printHeading("codec");
        for (const Codec& codec : codecs) {
            const std::vector<std::string> command{
                CSCRIPT_PATH, "x/wmcmd.vbs", "-input",
                dataFile,     "-output",     folder.path() + "/out",
                "-a_setting", "64_44_2",     "-v_codec",
                codec.name,   "-v_mode",     "0",
                "-v_bitrate", "2000000"};
            const EncodeRequest request =
                parseCommandLine(std::vector<std::string>(command.begin() + 1, command.end()));
            const auto passes = buildFfmpegPasses(request, input, folder.path() + "/pass",
                                                  folder.path() + "/direct" + codec.ending);
            bench::compareRuns(codec.name, command, passes, repetitions);
        }
    } catch (const EncoderError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return error.exitCode();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
