// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "tools/cscript/ffmpeg_arguments.h"

namespace tolvane::cscript::bench {

// Runs the program, its output thrown away; ends the benchmark when it fails.
void mustRun(const std::vector<std::string>& arguments);

// Prints the heading of compareRuns' rows, the first column named as given.
void printHeading(const char* label);

// Times cscript.exe's command and the same ffmpeg passes run directly, alternately, each
// repetitions times, and prints one row: the label, the median and least time of each and
// their ratios.
void compareRuns(const std::string& label, const std::vector<std::string>& command,
                 const std::vector<FfmpegPass>& passes, int repetitions);

}  // namespace tolvane::cscript::bench
