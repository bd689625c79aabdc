// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Prints, per rate mode, the median wall time of cscript.exe and of the same ffmpeg passes run
// directly, and their ratio. Usage: cscript_bench [repetitions, default 3]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/cscript/bench_runs.h"
#include "tools/cscript/command_line.h"
#include "tools/cscript/encode_job.h"
#include "tools/cscript/encoder_error.h"
#include "tools/cscript/ffmpeg_arguments.h"
#include "tools/support/sample_stream.h"
#include "tools/support/temp_folder.h"

namespace {

using namespace tolvane::cscript;
using tolvane::cscript::bench::mustRun;

// A recording-like sample: 720x480 MPEG-2 at 29.97 frames with 48 kHz stereo MPEG audio.
void makeSample(const std::string& path) {
    tolvane::SampleStreamFormat format;
    format.seconds = 60;
    format.width = 720;
    format.height = 480;
    format.videoBitrate = "6M";
    format.channels = 2;
    mustRun(tolvane::sampleStreamCommand(format, path));
}

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    try {
        const tolvane::TempFolder folder("cscript-bench");
        const std::string sample = folder.path() + "/sample.m2p";
        makeSample(sample);
        const InputInfo input = probeInput(sample);
        std::printf("sample: %dx%d, %.2f frames/s, %.2f s\n", input.width, input.height,
                    input.frameRate, input.duration);
        bench::printHeading("mode");
        for (const char* mode : {"0", "1", "2", "3", "4"}) {
            const std::vector<std::string> command{
                CSCRIPT_PATH,           "x/wmcmd.vbs", "-input",     sample,    "-output",
                folder.path() + "/out", "-a_setting",  "64_44_2",    "-v_mode", mode,
                "-v_bitrate",           "690000",      "-v_quality", "95"};
            const EncodeRequest request =
                parseCommandLine(std::vector<std::string>(command.begin() + 1, command.end()));
            const auto passes = buildFfmpegPasses(request, input, folder.path() + "/pass");
            bench::compareRuns(mode, command, passes, repetitions);
        }
    } catch (const EncoderError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return error.exitCode();
    }
    return 0;
}
