// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Any options after the script path, one argument per NUL-separated piece: the encoder stand-in
// either refuses them as a bad command line or hands on a request that holds the given input and
// output and only values its ffmpeg mapping can take.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_check.h"
#include "tools/cscript/command_line.h"
#include "tools/cscript/encoder_error.h"
#include "tools/cscript/output_path.h"

namespace {

using namespace tolvane;
using namespace tolvane::cscript;

constexpr std::size_t kMostArguments = 40;
constexpr int kMostPixels = 16384;

bool sameOption(std::string given, const char* option) {
    std::transform(given.begin(), given.end(), given.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return given == option;
}

// The value of the option, found by walking the options with their value counts: a request
// was read, so each option is there once and carries its values.
std::string valueOf(const std::vector<std::string>& arguments, const char* option) {
    for (std::size_t i = 1; i + 1 < arguments.size();) {
        if (sameOption(arguments[i], option)) return arguments[i + 1];
        i += sameOption(arguments[i], "-v_clip") ? 5 : 2;
    }
    fuzz::require(false, "a read request had its option");
    return {};
}

bool within(int value, int low, int high) {
    return value >= low && value <= high;
}

void checkRequest(const EncodeRequest& request, const std::vector<std::string>& arguments) {
    fuzz::require(request.input == valueOf(arguments, "-input"), "the input is passed on whole");
    fuzz::require(
        request.output == withDefaultExtension(valueOf(arguments, "-output"), request.codec),
        "the output is passed on whole");
    const AudioSetting& audio = request.audio;
    fuzz::require(within(audio.kilobitsPerSecond, 1, 1536) && within(audio.channels, 1, 2) &&
                      within(audio.sampleRate, 8000, 48000),
                  "the audio setting is one ffmpeg can take");
    if (request.clip) {
        const Clip& clip = *request.clip;
        fuzz::require(within(clip.left, 0, kMostPixels) && within(clip.top, 0, kMostPixels) &&
                          within(clip.right, 0, kMostPixels) && within(clip.bottom, 0, kMostPixels),
                      "clip edges are pixel counts");
    }
    if (request.size) {
        fuzz::require(within(request.size->width, 1, kMostPixels) &&
                          within(request.size->height, 1, kMostPixels),
                      "the frame size is positive");
    }
    if (request.codec == VideoCodec::Copy) {
        fuzz::require(!request.clip && !request.size && !request.deinterlace,
                      "a copy changes nothing in the picture");
    } else if (request.mode == RateMode::QualityVbr) {
        fuzz::require(request.quality && within(*request.quality, 0, 100), "quality 0 to 100");
    } else {
        fuzz::require(request.bitrate && *request.bitrate >= 1 && *request.bitrate <= INT32_MAX,
                      "a positive bitrate that ffmpeg can take");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments = {"C:/Program Files/Windows Media Components/wmcmd.vbs"};
    for (std::string& piece : fuzz::allPieces(fuzz::asText(data, size), kMostArguments)) {
        arguments.push_back(std::move(piece));
    }
    std::optional<EncodeRequest> request;
    try {
        request = parseCommandLine(arguments);
    } catch (const EncoderError& error) {
        fuzz::require(error.exitCode() == static_cast<int>(ExitCode::BadCommandLine),
                      "a refused command line ends as a bad command line");
        fuzz::require(*error.what() != '\0', "the refusal says why");
        return 0;
    }
    checkRequest(*request, arguments);
    return 0;
}
