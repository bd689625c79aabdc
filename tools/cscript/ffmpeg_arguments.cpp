// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/ffmpeg_arguments.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/cscript/encoder_error.h"

namespace tolvane::cscript {
namespace {

constexpr std::int64_t kBufferSeconds = 5;
constexpr const char* kMaxGroup = "100000";
constexpr const char* kKeyframeEvery10s = "expr:gte(t,n_forced*10)";

// Names a path so that ffmpeg reads neither an option ("-x") nor a protocol ("a:b") in it.
std::string asFile(const std::string& path) {
    return "file:" + path;
}

// The codec takes even sizes only.
int even(int pixels) {
    return pixels - pixels % 2;
}

bool isTwoPass(RateMode mode) {
    return mode == RateMode::TwoPassCbr || mode == RateMode::BitrateVbr ||
           mode == RateMode::PeakVbr;
}

std::string cropFilter(const Clip& clip, const InputInfo& input) {
    const int width = even(input.width - clip.left - clip.right);
    const int height = even(input.height - clip.top - clip.bottom);
    if (width < 2 || height < 2)
        throw EncoderError(ExitCode::BadCommandLine,
                           "-v_clip " + std::to_string(clip.left) + " " + std::to_string(clip.top) +
                               " " + std::to_string(clip.right) + " " +
                               std::to_string(clip.bottom) + " reaches beyond the " +
                               std::to_string(input.width) + "x" + std::to_string(input.height) +
                               " frame");
    return "crop=" + std::to_string(width) + ":" + std::to_string(height) + ":" +
           std::to_string(clip.left) + ":" + std::to_string(clip.top);
}

std::string scaleFilter(const FrameSize& size) {
    const int width = even(size.width);
    const int height = even(size.height);
    if (width < 2 || height < 2)
        throw EncoderError(ExitCode::BadCommandLine, "-v_width and -v_height must be at least 2");
    return "scale=" + std::to_string(width) + ":" + std::to_string(height);
}

void append(std::vector<std::string>& to, std::initializer_list<std::string> items) {
    to.insert(to.end(), items);
}

void appendRateControl(FfmpegPass& pass, const EncodeRequest& request) {
    if (request.mode == RateMode::QualityVbr) {
        append(pass, {"-q:v", std::to_string(quantiserForQuality(request.quality.value_or(0)))});
        return;
    }
    const std::int64_t bitrate = request.bitrate.value_or(0);
    append(pass, {"-b:v", std::to_string(bitrate)});
    // The codec takes a rate buffer only together with a maximum rate, so the uncapped mode 3
    // has none.
    const auto capAt = [&pass, bitrate](std::int64_t maximum) {
        append(pass, {"-maxrate", std::to_string(maximum), "-bufsize",
                      std::to_string(bitrate * kBufferSeconds)});
    };
    if (request.mode == RateMode::OnePassCbr || request.mode == RateMode::TwoPassCbr) {
        append(pass, {"-minrate", std::to_string(bitrate)});
        capAt(bitrate);
    } else if (request.mode == RateMode::PeakVbr) {
        capAt(bitrate * 3 / 2);
    }
}

FfmpegPass videoPart(const EncodeRequest& request, const InputInfo& input) {
    FfmpegPass pass{"ffmpeg",
                    "-nostdin",
                    "-hide_banner",
                    "-loglevel",
                    "error",
                    "-nostats",
                    "-progress",
                    "pipe:1",
                    "-y",
                    "-i",
                    asFile(request.input),
                    "-map",
                    "0:v:0",
                    "-map",
                    "0:a:0?"};
    const std::string filters = videoFilters(request, input);
    if (!filters.empty()) append(pass, {"-vf", filters});
    // Keyframes by time, so that no frame rate need be known; the group size stays out of
    // their way.
    append(pass, {"-c:v", "wmv2", "-g", kMaxGroup, "-force_key_frames", kKeyframeEvery10s});
    appendRateControl(pass, request);
    return pass;
}

void appendAudio(FfmpegPass& pass, const AudioSetting& audio) {
    append(pass, {"-c:a", "wmav2", "-b:a", std::to_string(audio.kilobitsPerSecond) + "k", "-ar",
                  std::to_string(audio.sampleRate), "-ac", std::to_string(audio.channels)});
}

}  // namespace

int quantiserForQuality(int quality) {
    const long q = std::lround(31.0 - quality * 29.0 / 100.0);
    return static_cast<int>(std::clamp(q, 2L, 31L));
}

std::string videoFilters(const EncodeRequest& request, const InputInfo& input) {
    std::string chain;
    const auto add = [&chain](const std::string& filter) {
        chain += (chain.empty() ? "" : ",") + filter;
    };
    if (request.deinterlace) add("yadif");
    if (request.clip) add(cropFilter(*request.clip, input));
    if (request.size) add(scaleFilter(*request.size));
    return chain;
}

std::vector<FfmpegPass> buildFfmpegPasses(const EncodeRequest& request, const InputInfo& input,
                                          const std::string& passLogPrefix) {
    FfmpegPass common = videoPart(request, input);
    appendAudio(common, request.audio);
    if (!isTwoPass(request.mode)) {
        append(common, {"-f", "asf", asFile(request.output)});
        return {common};
    }
    // The analysis pass keeps the audio: where the input's clock restarts, ffmpeg's timestamp
    // repair depends on every stream, and the second pass must see the same video frames.
    FfmpegPass first = common;
    append(first, {"-pass", "1", "-passlogfile", passLogPrefix, "-f", "asf", "/dev/null"});
    FfmpegPass last = common;
    append(last,
           {"-pass", "2", "-passlogfile", passLogPrefix, "-f", "asf", asFile(request.output)});
    return {first, last};
}

}  // namespace tolvane::cscript
