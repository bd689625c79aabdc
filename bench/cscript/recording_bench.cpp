// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Prints the wall time of cscript.exe -v_codec COPY on a 1 GiB recording beside ffmpeg's own
// copy with the same options run directly, into MKV and into MP4, and their ratio.
// Usage: copy_bench [repetitions, default 3] [recording]; without a recording it first makes
// one of 1 GiB (about a minute's work for ffmpeg).
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/cscript/bench_runs.h"
#include "tools/cscript/command_line.h"
#include "tools/cscript/encoder_error.h"
#include "tools/cscript/ffmpeg_arguments.h"
#include "tools/support/sample_stream.h"
#include "tools/support/temp_folder.h"

namespace {

using namespace tolvane::cscript;

constexpr const char* kGibibyte = "1073741824";

// A recording-like stream of 720x480 MPEG-2 with stereo MPEG audio, cut off at 1 GiB.
void makeRecording(const std::string& path) {
    tolvane::SampleStreamFormat format;
    format.seconds = 3600;
    format.width = 720;
    format.height = 480;
    format.videoBitrate = "15M";
    format.audioBitrate = "256k";
    format.channels = 2;
    std::vector<std::string> command = tolvane::sampleStreamCommand(format, path);
    command.insert(command.end() - 1, {"-fs", kGibibyte});
    bench::mustRun(command);
}

long long fileSize(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    try {
        const tolvane::TempFolder folder("cscript-bench");
        std::string recording = argc > 2 ? argv[2] : "";
        if (recording.empty()) {
            recording = folder.path() + "/recording.m2p";
            makeRecording(recording);
        }
        std::printf("recording: %s, %lld bytes\n", recording.c_str(), fileSize(recording));
        bench::printHeading("copy to");
        for (const char* ending : {".mkv", ".mp4"}) {
            const std::vector<std::string> command{
                CSCRIPT_PATH, "x/wmcmd.vbs", "-input",
                recording,    "-output",     folder.path() + "/out" + ending,
                "-a_setting", "64_44_2",     "-v_codec",
                "COPY",       "-v_mode",     "0",
                "-v_bitrate", "690000"};
            const EncodeRequest request =
                parseCommandLine(std::vector<std::string>(command.begin() + 1, command.end()));
            const auto passes = buildFfmpegPasses(request, {}, folder.path() + "/pass");
            bench::compareRuns(ending + 1, command, passes, repetitions);
        }
    } catch (const EncoderError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return error.exitCode();
    }
    return 0;
}
