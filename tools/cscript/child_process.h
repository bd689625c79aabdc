// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::cscript {

// Receives the child's standard output as it arrives, in pieces of any size.
using OutputSink = std::function<void(std::string_view)>;

// How much of the machine a child may take: Background runs only on otherwise idle CPU time, for
// work that must not slow the encoder down.
enum class ChildPriority { Normal, Background };

// Starts arguments[0], looked up on PATH, with every argument as one argument and no shell;
// its standard input is /dev/null, its standard output goes to sink, its standard error is
// ours. Waits for it and returns its exit code, or 128 + the signal that ended it.
// Throws EncoderError(ToolMissing) when the program cannot be started.
int runProcess(const std::vector<std::string>& arguments, const OutputSink& sink,
               ChildPriority priority = ChildPriority::Normal);

}  // namespace tolvane::cscript
