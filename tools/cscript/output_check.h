// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace tolvane::cscript {

// What ffprobe finds in a finished output.
struct OutputFacts {
    bool hasVideo = false;
    bool hasAudio = false;
    double duration = 0;  // seconds, 0 when unknown
};

// The ffprobe command line whose output parseOutputProbe reads.
[[nodiscard]] std::vector<std::string> outputProbeArguments(const std::string& path);

// Reads ffprobe's codec_type and duration lines.
[[nodiscard]] OutputFacts parseOutputProbe(const std::string& output);

// Why the output does not count as the whole recording, empty when it does: a video stream, an
// audio stream where the input has one, and a duration within max(1 s, 1 %) of the input's
// (not compared where the input's is unknown).
[[nodiscard]] std::string outputProblem(const OutputFacts& output, double inputDuration,
                                        bool inputHasAudio);

}  // namespace tolvane::cscript
