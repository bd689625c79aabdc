// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/codec_arguments.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/cscript/argument_text.h"

namespace tolvane::cscript {
namespace {

// Builds the codec, rate, audio, field and container portions of an ffmpeg argument vector from an
// EncodeRequest. Each function returns its own list of words and shares no state, so the caller
// sets the order, with these options after the input and before the output path. videoEncoding
// joins codecChoice and rateControl, which must agree on the codec. Neither has a case for
// VideoCodec::Copy, which would get the wmv2 options, so a copy has to be handled before calling.
constexpr const char* kMaxGroup = "100000";
// n_forced counts the keyframes forced so far: the frame at t = 0 passes 0 >= 0, then the next
// must reach t = 10, then 20.
constexpr const char* kKeyframeEvery10s = "expr:gte(t,n_forced*10)";

std::vector<std::string> codecChoice(VideoCodec codec) {
    switch (codec) {
        case VideoCodec::H264:
            // 4:2:0 is what every player decodes; a 4:2:2 broadcast would otherwise stay 4:2:2.
            return {"-c:v", "libx264", "-pix_fmt", "yuv420p"};
        case VideoCodec::Hevc:
            // x265 writes its own banner and statistics unless told otherwise.
            return {"-c:v", "libx265", "-pix_fmt", "yuv420p", "-x265-params", "log-level=error"};
        default:
            // Keyframes by time, so that no frame rate need be known; the group size stays out
            // of their way.
            return {"-c:v", "wmv2", "-g", kMaxGroup, "-force_key_frames", kKeyframeEvery10s};
    }
}

std::vector<std::string> rateControl(const EncodeRequest& request) {
    const bool windowsMedia = request.codec == VideoCodec::Wmv;
    if (request.mode == RateMode::QualityVbr) {
        // A missing quality counts as 0, the worst picture: quantiser 31 or rate factor 51.
        const int quality = request.quality.value_or(0);
        if (windowsMedia) return {"-q:v", std::to_string(quantiserForQuality(quality))};
        return {"-crf", std::to_string(rateFactorForQuality(quality))};
    }
    const std::int64_t bitrate = request.bitrate.value_or(0);
    std::vector<std::string> rate{"-b:v", std::to_string(bitrate)};
    // The codecs take a rate buffer only together with a maximum rate, so the uncapped mode 3
    // has none.
    const std::int64_t buffer = bitrate * (windowsMedia ? 5 : 2);
    // Captures rate by reference, so the cap lands in the list returned below. At 1000000 bits per
    // second the buffer is 5000000 for Windows Media and 2000000 otherwise.
    const auto capAt = [&rate, buffer](std::int64_t maximum) {
        appendArguments(rate,
                        {"-maxrate", std::to_string(maximum), "-bufsize", std::to_string(buffer)});
    };
    if (request.mode == RateMode::OnePassCbr || request.mode == RateMode::TwoPassCbr) {
        if (windowsMedia) appendArguments(rate, {"-minrate", std::to_string(bitrate)});
        capAt(bitrate);
    } else if (request.mode == RateMode::PeakVbr) {
        // Multiplies before dividing, since 3 / 2 alone is 1 in integers. The buffer still follows
        // the average: H.264 at 2000000 gets a maximum of 3000000 and a buffer of 4000000.
        capAt(bitrate * 3 / 2);
    }
    return rate;
}

}  // namespace

std::vector<std::string> videoEncoding(const EncodeRequest& request) {
    std::vector<std::string> options = codecChoice(request.codec);
    appendArguments(options, rateControl(request));
    return options;
}

std::vector<std::string> audioEncoding(const EncodeRequest& request) {
    const AudioSetting& audio = request.audio;
    return {"-c:a", request.codec == VideoCodec::Wmv ? "wmav2" : "aac",
            "-b:a", std::to_string(audio.kilobitsPerSecond) + "k",
            "-ar",  std::to_string(audio.sampleRate),
            "-ac",  std::to_string(audio.channels)};
}

std::vector<std::string> dualChannelAudio(const EncodeRequest& request) {
    const AudioSetting& audio = request.audio;
    // Options without a stream index apply to both tracks, so each gets the full bitrate. The
    // indexed ones rely on the caller mapping the same input audio twice. No -ac is needed,
    // because pan already yields one channel.
    return {"-c:a",
            "aac",
            "-b:a",
            std::to_string(audio.kilobitsPerSecond) + "k",
            "-ar",
            std::to_string(audio.sampleRate),
            "-filter:a:0",
            "pan=mono|c0=c0",
            "-filter:a:1",
            "pan=mono|c0=c1",
            "-metadata:s:a:0",
            "title=主音声",
            "-metadata:s:a:0",
            "handler_name=主音声",
            "-metadata:s:a:1",
            "title=副音声",
            "-metadata:s:a:1",
            "handler_name=副音声",
            "-disposition:a:0",
            "default",
            "-disposition:a:1",
            "0"};
}

std::vector<std::string> interlacedVideo(VideoCodec codec, bool topFieldFirst, bool interlaced) {
    if (!interlaced || (codec != VideoCodec::H264 && codec != VideoCodec::Hevc)) return {};
    std::vector<std::string> options;
    if (codec == VideoCodec::H264) options = {"-flags", "+ildct+ilme"};
    appendArguments(options, {"-field_order", topFieldFirst ? "tt" : "bb"});
    return options;
}

std::vector<std::string> outputOptions(VideoCodec codec, Container container) {
    // Naming the format keeps ffmpeg from inferring it from the written file's name.
    std::vector<std::string> options{"-f", formatName(container)};
    if (container != Container::Mp4) return options;
    appendArguments(options, {"-movflags", "+faststart"});
    if (codec == VideoCodec::Hevc) appendArguments(options, {"-tag:v", "hvc1"});
    return options;
}

// Also used for the analysis pass, whose /dev/null target has no ending to infer a format from.
std::string formatName(Container container) {
    switch (container) {
        case Container::Mp4:
            return "mp4";
        case Container::Matroska:
            return "matroska";
        default:
            return "asf";
    }
}

int quantiserForQuality(int quality) {
    // Quality 50 gives 16.5, which lround takes away from zero to 17; 100 gives 2.
    const long q = std::lround(31.0 - quality * 29.0 / 100.0);
    return static_cast<int>(std::clamp(q, 2L, 31L));
}

int rateFactorForQuality(int quality) {
    const long factor = std::lround(51.0 - quality * 33.0 / 95.0);
    // Within 0..100 the line stays between 51 and 16, so the clamp acts only on values outside
    // that range.
    return static_cast<int>(std::clamp(factor, 0L, 51L));
}

}  // namespace tolvane::cscript
