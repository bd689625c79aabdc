// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace tolvane {

// Starts one program with its arguments, without a shell, and waits for it to end.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;

    // Returns the exit code, or -1 when nothing started.
    virtual int run(const std::vector<std::string>& argv) = 0;
};

}  // namespace tolvane
