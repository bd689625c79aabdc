// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/encode_job.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <future>

#include "tools/cscript/encoder_error.h"
#include "tools/cscript/ffmpeg_arguments.h"
#include "tools/cscript/forwarded_process.h"
#include "tools/cscript/progress_meter.h"
#include "tools/support/temp_folder.h"

namespace tolvane::cscript {
namespace {

// Returns the input's size in bytes.
std::int64_t checkInput(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        throw EncoderError(ExitCode::BadInput,
                           "cannot read the input file " + path + ": " + std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        throw EncoderError(ExitCode::BadInput, "the input " + path + " is not a file");
    return status.st_size;
}

InputInfo probeStream(const std::string& input) {
    (void)checkInput(input);
    std::string output;
    const int code = runProcess(streamProbeArguments(input),
                                [&output](std::string_view piece) { output += piece; });
    if (code != 0) throw EncoderError(ExitCode::BadInput, "ffprobe cannot read the input " + input);
    return parseStreamProbe(output);
}

// The scanned duration, 0 when the scan fails.
double scanDuration(const std::string& input, ChildPriority priority) {
    std::string output;
    try {
        if (runProcess(
                packetScanArguments(input), [&output](std::string_view piece) { output += piece; },
                priority) != 0)
            return 0;
    } catch (const EncoderError&) {
        return 0;
    }
    return scannedDuration(output);
}

// Runs the passes in turn, their progress fed to the meter; update runs before each piece.
int runPasses(const std::vector<FfmpegPass>& passes, ProgressMeter& meter,
              const std::function<void()>& update) {
    const auto feed = [&](std::string_view piece) {
        update();
        meter.feed(piece);
    };
    for (std::size_t index = 0; index < passes.size(); ++index) {
        meter.startPass(static_cast<int>(index));
        const int code = runProcess(passes[index], feed);
        if (code != 0) return code;
    }
    return 0;
}

}  // namespace

InputInfo probeInput(const std::string& input) {
    InputInfo info = probeStream(input);
    if (const double scanned = scanDuration(input, ChildPriority::Normal); scanned > 0)
        info.duration = scanned;
    return info;
}

int runEncodeJob(const EncodeRequest& request, std::ostream& console) {
    // Only a clip is checked against the frame; without one ffmpeg starts at once and
    // reports an unreadable input itself.
    const std::int64_t inputBytes = checkInput(request.input);
    const InputInfo input = request.clip ? probeStream(request.input) : InputInfo{};
    const TempFolder logs("cscript");
    const std::vector<FfmpegPass> passes = buildFfmpegPasses(request, input, logs.path() + "/pass");
    ProgressMeter meter(console, 0, static_cast<int>(passes.size()));
    if (request.codec == VideoCodec::Copy) {
        // A copy goes as fast as the disk, so a scan would read the file a second time and
        // keep the run waiting; the copy's output grows with its input instead.
        meter.setExpectedBytes(inputBytes);
        return runPasses(passes, meter, [] {});
    }
    // The scan reads the whole file, so it runs beside the first pass rather than before it,
    // on idle CPU time only so that it does not slow the pass down.
    std::future<double> duration =
        std::async(std::launch::async, scanDuration, request.input, ChildPriority::Background);
    return runPasses(passes, meter, [&] {
        if (duration.valid() &&
            duration.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            meter.setDuration(duration.get());
    });
}

}  // namespace tolvane::cscript
