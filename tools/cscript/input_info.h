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

// The ffprobe command line whose output parseProbeOutput reads.
[[nodiscard]] std::vector<std::string> probeArguments(const std::string& input);

// Reads ffprobe's key=value lines: the stream's size and rate, the packets' presentation times
// and the container's duration. A recording joined from segments restarts its clock at each
// join, so the duration is summed over the parts; a part ends where the time steps back by more
// than a second (B-frames step back a little) or jumps ahead by more than ten seconds (where
// ffmpeg itself closes the gap). Without packet times the container's duration is used.
// Throws EncoderError(BadInput) when no video stream size is found.
[[nodiscard]] InputInfo parseProbeOutput(const std::string& output);

}  // namespace tolvane::cscript
