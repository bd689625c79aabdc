// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <ostream>
#include <string>

#include "tools/cscript/encode_request.h"
#include "tools/cscript/input_info.h"

namespace tolvane::cscript {

// Checks that the input is a file and reads its video stream's size and rate with ffprobe,
// then scans its packets for the duration. Throws EncoderError(BadInput) or
// EncoderError(ToolMissing).
[[nodiscard]] InputInfo probeInput(const std::string& input);

// Carries out one request: checks the input (and probes it for a clip), runs the ffmpeg passes
// with their progress on console while the duration is scanned beside the first one; a copy's
// progress is its output's size against the input's, without a scan. Returns 0, or the exit
// code of the ffmpeg run that failed. Throws EncoderError for a missing input, a missing tool
// or a clip beyond the frame.
int runEncodeJob(const EncodeRequest& request, std::ostream& console);

}  // namespace tolvane::cscript
