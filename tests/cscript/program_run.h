// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tolvane::cscript::test {

// What a finished program left: its exit code and its standard output and error, interleaved.
struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// Runs arguments[0] (a path or a name on PATH) without a shell and waits for it.
// onOutput, when given, is called with the child's pid and the output so far as it arrives.
ProgramRun runProgram(const std::vector<std::string>& arguments,
                      const std::function<void(int pid, const std::string& output)>& onOutput = {});

}  // namespace tolvane::cscript::test
