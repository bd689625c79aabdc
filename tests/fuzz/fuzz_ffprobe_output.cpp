// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Any bytes as ffprobe's output: the stream probe either finds a video size or refuses the input
// as bad, the packet scan gives a duration that is a number, not negative when a packet time was
// read, the output probe a finite duration; all read "\r\n" line ends as "\n", and the audio
// header check never reads past the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "tests/fuzz/fuzz_check.h"
#include "tools/cscript/encoder_error.h"
#include "tools/cscript/input_info.h"
#include "tools/cscript/output_check.h"

namespace {

using namespace tolvane::cscript;
namespace fuzz = tolvane::fuzz;

std::optional<InputInfo> probe(const std::string& output) {
    try {
        return parseStreamProbe(output);
    } catch (const EncoderError& error) {
        fuzz::require(error.exitCode() == static_cast<int>(ExitCode::BadInput),
                      "a refused probe is a bad input");
        return std::nullopt;
    }
}

bool same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool sameInfo(const std::optional<InputInfo>& a, const std::optional<InputInfo>& b) {
    if (!a || !b) return !a && !b;
    return a->width == b->width && a->height == b->height && same(a->frameRate, b->frameRate) &&
           same(a->duration, b->duration);
}

// Every line end that is "\n" alone becomes "\r\n".
std::string withCarriageReturns(const std::string& text) {
    std::string result;
    for (const char c : text) {
        if (c == '\n' && (result.empty() || result.back() != '\r')) result += '\r';
        result += c;
    }
    return result;
}

bool hasPacketTime(const std::string& output) {
    return output.starts_with("pts_time=") || output.find("\npts_time=") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string output(fuzz::asText(data, size));
    const std::string windowsOutput = withCarriageReturns(output);

    const std::optional<InputInfo> info = probe(output);
    if (info) fuzz::require(info->width > 0 && info->height > 0, "a probed video has a size");
    fuzz::require(sameInfo(info, probe(windowsOutput)), "the probe reads CR LF as LF");

    const double duration = scannedDuration(output);
    fuzz::require(!std::isnan(duration), "the scanned duration is a number");
    if (hasPacketTime(output)) fuzz::require(duration >= 0, "packet times give no negative span");
    fuzz::require(same(scannedDuration(windowsOutput), duration), "the scan reads CR LF as LF");

    const OutputFacts facts = parseOutputProbe(output);
    const OutputFacts windowsFacts = parseOutputProbe(windowsOutput);
    fuzz::require(std::isfinite(facts.duration), "the output's duration is a number");
    fuzz::require(facts.hasVideo == windowsFacts.hasVideo &&
                      facts.hasAudio == windowsFacts.hasAudio &&
                      same(facts.duration, windowsFacts.duration),
                  "the output probe reads CR LF as LF");
    (void)outputProblem(facts, duration, info && info->hasAudio);
    (void)isDualChannel(output);
    return 0;
}
