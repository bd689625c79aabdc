// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "operations/process_runner.h"
#include "operations/single_job_runner.h"

class QProcess;

namespace tolvane {

// Starts argv (the program looked up by findProgram from the application's directory) without a
// shell, its output in a console window of its own, and waits while the windows repaint and
// user input to them is dropped. Returns the exit code, or -1 when nothing started, or the job
// crashed or was ended by closing its console.
int RunEncoderCommand(const std::vector<std::string>& argv);

// Returns when the process has ended; meanwhile events are handled, user input being dropped by
// whoever installed the blocker.
void WaitWhilePainting(QProcess& process);

// The process runner of the windows: RunEncoderCommand, one job at a time, so that a run asked
// for while the wait handles events returns -1 and starts nothing.
class QtProcessRunner final : public ProcessRunner {
public:
    int run(const std::vector<std::string>& argv) override { return m_oneAtATime.run(argv); }
    // Looks where RunEncoderCommand looks: the program's directory, ../libexec/tolvane, PATH.
    void requireProgram(const std::string& program) const override;

private:
    class Jobs final : public ProcessRunner {
    public:
        int run(const std::vector<std::string>& argv) override { return RunEncoderCommand(argv); }
    };

    Jobs m_jobs;
    SingleJobRunner m_oneAtATime{m_jobs};
};

}  // namespace tolvane
