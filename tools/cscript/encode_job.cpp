// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/encode_job.h"

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "tools/cscript/encoder_error.h"
#include "tools/cscript/ffmpeg_arguments.h"
#include "tools/cscript/forwarded_process.h"
#include "tools/cscript/output_check.h"
#include "tools/cscript/progress_meter.h"
#include "tools/cscript/recording_input.h"
#include "tools/cscript/recording_tags.h"
#include "tools/cscript/signal_forwarding.h"
#include "tools/cscript/temporary_output.h"
#include "tools/support/temp_folder.h"

namespace tolvane::cscript {
namespace {

// The output of an ffprobe run, or nothing when it failed.
std::optional<std::string> probeOutput(const std::vector<std::string>& arguments,
                                       ChildPriority priority = ChildPriority::Normal) {
    std::string output;
    const int code = runProcess(
        arguments, [&output](std::string_view piece) { output += piece; }, priority);
    if (code != 0) return std::nullopt;
    return output;
}

InputInfo probeStream(const std::string& url) {
    const std::optional<std::string> output = probeOutput(streamProbeArguments(url));
    if (!output) throw EncoderError(ExitCode::BadInput, "ffprobe cannot read the input " + url);
    InputInfo info = parseStreamProbe(*output);
    info.url = url;
    return info;
}

// The scanned duration, 0 when the scan fails.
double scanDuration(const std::string& url, ChildPriority priority) {
    try {
        const std::optional<std::string> output = probeOutput(packetScanArguments(url), priority);
        return output ? scannedDuration(*output) : 0;
    } catch (const EncoderError&) {
        return 0;
    }
}

// What the check compares the output with.
struct InputMeasure {
    double duration = 0;  // the scanned one, else the container's; 0 when unknown
    bool hasAudio = false;
};

// Probes the recording's streams unless they are known, then scans its packets.
InputMeasure measureInput(const std::string& url, const std::optional<InputInfo>& known) {
    const InputInfo info = known ? *known : probeStream(url);
    const double scanned = scanDuration(url, ChildPriority::Normal);
    return {scanned > 0 ? scanned : info.duration, info.hasAudio};
}

// Only MPEG audio has a dual-channel mode, and only an encoding into MP4 or Matroska parts it.
bool mayBeBilingual(const InputInfo& input, const EncodeRequest& request) {
    const bool mpegAudio =
        input.audioCodec == "mp1" || input.audioCodec == "mp2" || input.audioCodec == "mp3";
    return mpegAudio && request.codec != VideoCodec::Copy && request.codec != VideoCodec::Wmv;
}

// Runs the passes in turn, their progress fed to the meter; update runs before each piece.
int runPasses(const std::vector<FfmpegPass>& passes, ProgressMeter& meter,
              const std::function<void()>& update) {
    // A stopped ffmpeg still ends its progress, which must not read as done.
    const auto feed = [&](std::string_view piece) {
        update();
        if (receivedSignal() == 0) meter.feed(piece);
    };
    for (std::size_t index = 0; index < passes.size(); ++index) {
        meter.startPass(static_cast<int>(index));
        const int code = runProcess(passes[index], feed);
        if (code != 0) return code;
    }
    return 0;
}

void describeRecording(const RecordingInput& recording, std::ostream& console) {
    if (recording.segments.size() < 2) return;
    console << "recording of " << recording.segments.size() << " segments:";
    for (const std::string& segment : recording.segments) console << " " << nameOf(segment);
    console << std::endl;
}

// Probes the finished output and puts it under its name, or under the name of a failed check.
void checkAndKeep(const EncodeRequest& request, TemporaryOutput& output, double inputDuration,
                  bool inputHasAudio, std::ostream& console) {
    const std::optional<std::string> probed = probeOutput(outputProbeArguments(output.path()));
    const std::string problem =
        probed ? outputProblem(parseOutputProbe(*probed), inputDuration, inputHasAudio)
               : "ffprobe cannot read the output";
    if (receivedSignal() != 0) return;
    const std::string name = nameOf(request.output);
    if (!problem.empty()) {
        const std::string kept = failedCheckName(name);
        output.keepAs(kept);
        throw EncoderError(ExitCode::CheckFailed,
                           problem + "; kept as " + folderOf(request.output) + "/" + kept);
    }
    if (output.exists(name)) console << "replacing " << request.output << std::endl;
    output.keepAs(name);
}

}  // namespace

InputInfo probeInput(const std::string& input) {
    InputInfo info = probeStream("file:" + input);
    if (const double scanned = scanDuration(info.url, ChildPriority::Normal); scanned > 0)
        info.duration = scanned;
    return info;
}

int runEncodeJob(const EncodeRequest& request, std::ostream& console) {
    const TempFolder work("cscript");
    const RecordingInput recording = findRecording(request.input, work.path());
    describeRecording(recording, console);
    const bool copy = request.codec == VideoCodec::Copy;
    // A copy's options need nothing of the streams, so it starts at once and they are probed
    // beside it, for the check only.
    InputInfo input;
    input.url = recording.url;
    std::optional<InputInfo> probed;
    if (!copy) {
        input = probeStream(recording.url);
        if (mayBeBilingual(input, request)) {
            const std::optional<std::string> header = probeOutput(audioHeaderArguments(input.url));
            input.dualChannelAudio = header && isDualChannel(*header);
        }
        probed = input;
    }
    if (!recording.folder.empty()) input.tags = readRecordingTags(recording.folder);
    TemporaryOutput output(request.output);
    const std::vector<FfmpegPass> passes =
        buildFfmpegPasses(request, input, work.file("pass"), output.path());
    ProgressMeter meter(console, 0, static_cast<int>(passes.size()));
    // The scan reads the whole recording, so it runs beside the first pass rather than before
    // it; the pages it reads are the ones the pass reads, and it takes one core of many.
    std::future<InputMeasure> measuring =
        std::async(std::launch::async, measureInput, input.url, probed);
    std::optional<InputMeasure> measured;
    const auto takeMeasure = [&] {
        if (!copy && !measured &&
            measuring.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            measured = measuring.get();
            meter.setDuration(measured->duration);
        }
    };
    // A copy goes as fast as the disk; its output grows with its input.
    if (copy) meter.setExpectedBytes(recording.bytes);
    const int code = runPasses(passes, meter, takeMeasure);
    if (code != 0 || receivedSignal() != 0) return code;
    if (!measured) measured = measuring.get();
    checkAndKeep(request, output, measured->duration, measured->hasAudio, console);
    return 0;
}

}  // namespace tolvane::cscript
