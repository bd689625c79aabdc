// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "operations/process_runner.h"
#include "operations/single_job_runner.h"

class QString;

namespace tolvane {

class JobConsole;

// How one job ended and, when it failed on its own, its console, still open for the user to
// read.
struct EncoderJobResult {
    EncoderJobResult(JobResult ended, std::unique_ptr<JobConsole> console);
    EncoderJobResult(EncoderJobResult&&) noexcept;
    ~EncoderJobResult();

    JobResult result;
    std::unique_ptr<JobConsole> failedConsole;
};

// Starts argv (the program looked up by findProgram from the application's directory) without a
// shell, in a process group of its own that dies with this program, its output in a console
// window captioned caption, and waits while the windows repaint and user input to them is
// dropped. A stop asked for in the console sends SIGTERM to the group, SIGKILL 5 s later if it
// has not ended; whatever is left of the group when the job ends is killed.
EncoderJobResult runEncoderJob(const std::vector<std::string>& argv, const QString& caption);

// The process runner of the windows: runEncoderJob, one job at a time, so that a run asked for
// while the wait handles events starts nothing. It keeps the console of each job that failed
// until the user closes it.
class QtProcessRunner final : public ProcessRunner {
public:
    JobResult run(const std::vector<std::string>& argv, const std::string& title) override {
        return m_oneAtATime.run(argv, title);
    }
    // Looks where runEncoderJob looks: the program's directory, ../libexec/tolvane, PATH.
    void requireProgram(const std::string& program) const override;

private:
    class Jobs final : public ProcessRunner {
    public:
        Jobs();
        ~Jobs() override;
        JobResult run(const std::vector<std::string>& argv, const std::string& title) override;

    private:
        std::vector<std::unique_ptr<JobConsole>> m_failedConsoles;
    };

    Jobs m_jobs;
    SingleJobRunner m_oneAtATime{m_jobs};
};

}  // namespace tolvane
