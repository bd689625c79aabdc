#pragma once

#include <ostream>

#include "tools/cscript/encode_request.h"

namespace tolvane::cscript {

// Carries out one request: checks the input, probes it with ffprobe, runs the ffmpeg passes
// with their progress on console. Returns 0, or the exit code of the ffmpeg run that failed.
// Throws EncoderError for a missing input, a missing tool or a clip beyond the frame.
int runEncodeJob(const EncodeRequest& request, std::ostream& console);

}  // namespace tolvane::cscript
