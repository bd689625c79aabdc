// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Prints, per rate mode, the median wall time of cscript.exe and of the same ffmpeg passes run
// directly, and their ratio. Usage: cscript_bench [repetitions, default 3]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tools/cscript/command_line.h"
#include "tools/cscript/encode_job.h"
#include "tools/cscript/encoder_error.h"
#include "tools/cscript/ffmpeg_arguments.h"
#include "tools/cscript/forwarded_process.h"
#include "tools/cscript/temp_folder.h"
#include "tools/support/sample_stream.h"

namespace {

using namespace tolvane::cscript;

void ignore(std::string_view) {}

void mustRun(const std::vector<std::string>& arguments) {
    if (runProcess(arguments, ignore) != 0) {
        std::fprintf(stderr, "failed: %s\n", arguments[0].c_str());
        std::exit(1);
    }
}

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

double seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The least time is the one least disturbed by other work on the machine.
double least(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    try {
        const TempFolder folder;
        const std::string sample = folder.path() + "/sample.m2p";
        makeSample(sample);
        const InputInfo input = probeInput(sample);
        std::printf("sample: %dx%d, %.2f frames/s, %.2f s\n", input.width, input.height,
                    input.frameRate, input.duration);
        std::printf("%-4s %14s %14s %14s\n", "mode", "cscript s", "ffmpeg s", "ratio");
        std::printf("%-4s %14s %14s %14s\n", "", "median/min", "median/min", "median/min");
        for (const char* mode : {"0", "1", "2", "3", "4"}) {
            const std::vector<std::string> command{
                CSCRIPT_PATH,           "x/wmcmd.vbs", "-input",     sample,    "-output",
                folder.path() + "/out", "-a_setting",  "64_44_2",    "-v_mode", mode,
                "-v_bitrate",           "690000",      "-v_quality", "95"};
            const EncodeRequest request =
                parseCommandLine(std::vector<std::string>(command.begin() + 1, command.end()));
            const auto passes = buildFfmpegPasses(request, input, folder.path() + "/pass");
            // Alternating the two keeps a change in the machine's load from favouring one.
            std::vector<double> stand;
            std::vector<double> direct;
            for (int i = 0; i < repetitions; ++i) {
                stand.push_back(seconds([&] { mustRun(command); }));
                direct.push_back(seconds([&] {
                    for (const FfmpegPass& pass : passes) mustRun(pass);
                }));
            }
            std::printf("%-4s %6.3f/%6.3f %6.3f/%6.3f %6.3f/%6.3f\n", mode, median(stand),
                        least(stand), median(direct), least(direct), median(stand) / median(direct),
                        least(stand) / least(direct));
            std::fflush(stdout);
        }
    } catch (const EncoderError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return error.exitCode();
    }
    return 0;
}
