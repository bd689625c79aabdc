// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "operations/process_runner.h"

namespace tolvane {

// Lets one job run at a time through another runner. The wait for a job handles events, so a
// second run can be asked for before the first has ended; it starts nothing.
class SingleJobRunner final : public ProcessRunner {
public:
    explicit SingleJobRunner(ProcessRunner& jobs) : m_jobs(jobs) {}

    JobResult run(const std::vector<std::string>& argv, const std::string& title) override;
    void requireProgram(const std::string& program) const override {
        m_jobs.requireProgram(program);
    }

private:
    ProcessRunner& m_jobs;
    bool m_running = false;
};

}  // namespace tolvane
