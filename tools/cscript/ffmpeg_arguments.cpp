// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/ffmpeg_arguments.h"

#include "tools/cscript/argument_text.h"
#include "tools/cscript/codec_arguments.h"
#include "tools/cscript/encoder_error.h"
#include "tools/cscript/recording_tags.h"

namespace tolvane::cscript {
namespace {

// Names a path so that ffmpeg reads neither an option ("-x") nor a protocol ("a:b") in it.
std::string asFile(const std::string& path) {
    return "file:" + path;
}

// The codec takes even sizes only.
int even(int pixels) {
    return pixels - pixels % 2;
}

bool isTwoPass(const EncodeRequest& request) {
    return request.codec != VideoCodec::Copy &&
           (request.mode == RateMode::TwoPassCbr || request.mode == RateMode::BitrateVbr ||
            request.mode == RateMode::PeakVbr);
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

// Interlaced frames kept so are scaled field by field.
std::string scaleFilter(const FrameSize& size, bool interlaced) {
    const int width = even(size.width);
    const int height = even(size.height);
    if (width < 2 || height < 2)
        throw EncoderError(ExitCode::BadCommandLine, "-v_width and -v_height must be at least 2");
    return "scale=" + std::to_string(width) + ":" + std::to_string(height) +
           (interlaced ? ":interl=1" : "");
}

bool keepsFields(const EncodeRequest& request, const InputInfo& input) {
    return !request.deinterlace && input.fieldOrder != FieldOrder::Progressive &&
           (request.codec == VideoCodec::H264 || request.codec == VideoCodec::Hevc);
}

// Two languages become two tracks where the container takes them and the audio is encoded.
bool splitsLanguages(const EncodeRequest& request, const InputInfo& input) {
    return input.dualChannelAudio && request.codec != VideoCodec::Copy &&
           containerFor(request.codec, request.output) != Container::Asf;
}

FfmpegPass inputPart(const EncodeRequest& request, const InputInfo& input) {
    FfmpegPass pass{"ffmpeg",   "-nostdin",  "-hide_banner", "-loglevel", "warning",
                    "-nostats", "-progress", "pipe:1",       "-y"};
    // A copy keeps the input's timestamps, so those that the stream leaves out are made up.
    if (request.codec == VideoCodec::Copy) appendArguments(pass, {"-fflags", "+genpts"});
    appendArguments(pass, {"-i", input.url.empty() ? asFile(request.input) : input.url, "-map",
                           "0:v:0", "-map", "0:a:0?"});
    if (splitsLanguages(request, input)) appendArguments(pass, {"-map", "0:a:0"});
    return pass;
}

FfmpegPass commonPart(const EncodeRequest& request, const InputInfo& input) {
    FfmpegPass pass = inputPart(request, input);
    if (request.codec == VideoCodec::Copy) {
        // The copy starts at time 0 whatever the recording's clock read, so that every player
        // seeks in it from its start.
        appendArguments(pass, {"-c", "copy", "-avoid_negative_ts", "make_zero"});
        return pass;
    }
    const std::string filters = videoFilters(request, input);
    if (!filters.empty()) appendArguments(pass, {"-vf", filters});
    appendArguments(pass, videoEncoding(request));
    appendArguments(pass, interlacedVideo(request.codec, input.fieldOrder == FieldOrder::TopFirst,
                                          keepsFields(request, input)));
    appendArguments(
        pass, splitsLanguages(request, input) ? dualChannelAudio(request) : audioEncoding(request));
    return pass;
}

}  // namespace

std::string videoFilters(const EncodeRequest& request, const InputInfo& input) {
    std::string chain;
    const auto add = [&chain](const std::string& filter) {
        chain += (chain.empty() ? "" : ",") + filter;
    };
    if (request.deinterlace) add("bwdif=mode=send_frame");
    if (request.clip) add(cropFilter(*request.clip, input));
    if (request.size) add(scaleFilter(*request.size, keepsFields(request, input)));
    return chain;
}

std::vector<FfmpegPass> buildFfmpegPasses(const EncodeRequest& request, const InputInfo& input,
                                          const std::string& passLogPrefix,
                                          const std::string& writtenPath) {
    const Container container = containerFor(request.codec, request.output);
    const FfmpegPass common = commonPart(request, input);
    const auto toOutput = [&](FfmpegPass pass) {
        appendArguments(pass, outputOptions(request.codec, container));
        if (input.tags) appendArguments(pass, tagArguments(*input.tags, container));
        pass.push_back(asFile(writtenPath.empty() ? request.output : writtenPath));
        return pass;
    };
    if (!isTwoPass(request)) return {toOutput(common)};
    // The analysis pass keeps the audio: where the input's clock restarts, ffmpeg's timestamp
    // repair depends on every stream, and the second pass must see the same video frames.
    FfmpegPass first = common;
    appendArguments(first, {"-pass", "1", "-passlogfile", passLogPrefix, "-f",
                            formatName(container), "/dev/null"});
    FfmpegPass last = common;
    appendArguments(last, {"-pass", "2", "-passlogfile", passLogPrefix});
    return {first, toOutput(last)};
}

}  // namespace tolvane::cscript
