// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/output_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string_view>

namespace tolvane::cscript {
namespace {

// Judges a finished output by building an ffprobe command line, reading the text it prints into a
// small set of facts, and comparing those facts with what is known of the input. Nothing here runs
// a program: the caller passes the probe's text from one step to the next. The verdict is a
// sentence for the user, with durations shown to two decimals, and an empty string means no
// problem was found.
std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", value);
    return text;
}

}  // namespace

std::vector<std::string> outputProbeArguments(const std::string& path) {
    // The "file:" prefix keeps ffprobe from taking a colon in the path for the end of a protocol
    // name.
    return {"ffprobe",
            "-v",
            "error",
            "-show_entries",
            "stream=codec_type:format=duration",
            "-of",
            "default=noprint_wrappers=1",
            "file:" + path};
}

OutputFacts parseOutputProbe(const std::string& output) {
    OutputFacts facts;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "codec_type=video") facts.hasVideo = true;
        if (line == "codec_type=audio") facts.hasAudio = true;
        // 9 is the length of "duration=".
        if (line.starts_with("duration=")) {
            const std::string_view text = std::string_view(line).substr(9);
            double value = 0;
            const auto [stop, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole text has to be a finite number, so "N/A" leaves the duration at 0.
            if (error == std::errc() && stop == text.data() + text.size() && std::isfinite(value))
                facts.duration = value;
        }
    }
    return facts;
}

std::string outputProblem(const OutputFacts& output, double inputDuration, bool inputHasAudio) {
    if (!output.hasVideo) return "the output has no video stream";
    if (inputHasAudio && !output.hasAudio)
        return "the output has no audio stream, though the recording has one";
    if (inputDuration <= 0) return {};
    // The one second floor applies up to 100 s and one percent above it: a 3600 s input allows 36
    // s either way, a 50 s input 1 s. An unknown output duration is compared as 0, so it is
    // reported against that 3600 s input.
    const double tolerance = std::max(1.0, inputDuration / 100);
    if (std::abs(output.duration - inputDuration) <= tolerance) return {};
    return "the output lasts " + seconds(output.duration) + " where the recording lasts " +
           seconds(inputDuration);
}

}  // namespace tolvane::cscript
