// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <ostream>
#include <string>

#include "tools/cscript/encode_request.h"
#include "tools/cscript/input_info.h"

namespace tolvane::cscript {

// Reads the streams of the input file with ffprobe, then scans its packets for the duration.
// Throws EncoderError(BadInput) or EncoderError(ToolMissing).
[[nodiscard]] InputInfo probeInput(const std::string& input);

// Carries out one request: finds the whole recording the input belongs to, probes it (streams,
// field order, dual-channel audio; a copy's beside its run) and reads its index file's tags, runs
// the ffmpeg passes into a temporary file in the output's folder with their progress on console
// while the duration is scanned beside the first one (a copy's progress is its output's size
// against the recording's), then checks the output and puts it under its name, replacing a file
// there. Returns 0, or the exit code of the ffmpeg run that failed or was stopped, the temporary
// file removed. Throws EncoderError for a missing input, a missing tool, a clip beyond the frame,
// an output folder that takes no file, or an output that fails the check (kept under
// failedCheckName).
int runEncodeJob(const EncodeRequest& request, std::ostream& console);

}  // namespace tolvane::cscript
