// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "tools/support/child_process.h"

namespace tolvane::cscript {

// Runs ffmpeg or ffprobe for the stand-in: arguments[0] looked up on PATH, standard output to
// sink, standard error ours, and the signals we receive forwarded to it while it runs. Returns
// its exit code, or 128 + the signal that ended it. Throws EncoderError(ToolMissing) when the
// program cannot be started and EncoderError(Internal) when the pipe or the wait fails.
int runProcess(const std::vector<std::string>& arguments, const OutputSink& sink,
               ChildPriority priority = ChildPriority::Normal);

}  // namespace tolvane::cscript
