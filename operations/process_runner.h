// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "operations/job_result.h"

namespace tolvane {

// Starts one program with its arguments, without a shell, and waits for it to end.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;

    // Returns how the job ended and what the user asked for meanwhile. A runner that shows the
    // job in a window of its own captions it title.
    virtual JobResult run(const std::vector<std::string>& argv, const std::string& title) = 0;

    // Throws IoError, naming where it looked, when program cannot be found; a runner that finds
    // programs only as it starts them accepts every name.
    virtual void requireProgram(const std::string& program) const { static_cast<void>(program); }
};

}  // namespace tolvane
