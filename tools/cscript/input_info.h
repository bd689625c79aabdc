// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace tolvane::cscript {

// What the encoding needs to know of its input's first video stream.
struct InputInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0;  // frames per second, 0 when unknown
    double duration = 0;   // seconds summed over the parts, 0 when unknown
};

// The ffprobe command line whose output parseStreamProbe reads; it reads only the file's start.
[[nodiscard]] std::vector<std::string> streamProbeArguments(const std::string& input);

// Reads ffprobe's key=value lines of the first video stream's size and rate and of the
// container's duration, which stands as the duration until the packets have been scanned.
// Throws EncoderError(BadInput) when no video stream size is found.
[[nodiscard]] InputInfo parseStreamProbe(const std::string& output);

// The ffprobe command line whose output scannedDuration reads; it reads the whole file.
[[nodiscard]] std::vector<std::string> packetScanArguments(const std::string& input);

// The duration from the video packets' presentation times in ffprobe's key=value lines, or the
// container's duration when there are none, 0 when neither is known. A recording joined from
// segments restarts its clock at each join, so the duration is summed over the parts; a part
// ends where the time steps back by more than a second (B-frames step back a little) or jumps
// ahead by more than ten seconds (where ffmpeg itself closes the gap). Each part counts one
// frame beyond its last time.
[[nodiscard]] double scannedDuration(const std::string& output);

}  // namespace tolvane::cscript
