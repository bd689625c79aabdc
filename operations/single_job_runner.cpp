// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/single_job_runner.h"

namespace tolvane {

namespace {

// Holds the flag up for as long as a job runs, however the run ends.
class RunningFlag {
public:
    explicit RunningFlag(bool& running) : m_running(running) { m_running = true; }
    ~RunningFlag() { m_running = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& m_running;
};

}  // namespace

JobResult SingleJobRunner::run(const std::vector<std::string>& argv, const std::string& title) {
    if (m_running) return {};
    const RunningFlag running(m_running);
    return m_jobs.run(argv, title);
}

}  // namespace tolvane
