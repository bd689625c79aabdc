// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace tolvane {

// Runs arguments[0] looked up on PATH, without a shell, with standard input from /dev/null and
// standard output into outputPath; waits for it. Returns its exit code, or -1 when it did not
// start or was killed.
int runProgram(const std::vector<std::string>& arguments,
               const std::string& outputPath = "/dev/null");

}  // namespace tolvane
