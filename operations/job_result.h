// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tolvane {

// What a process runner saw of one job: whether it started, how it ended, and what the user
// asked for while it ran.
struct JobResult {
    bool started = false;
    // False when a signal ended the process.
    bool exitedNormally = false;
    int exitCode = -1;
    // The user asked this job to end (its console closed, or a stop button).
    bool stopAsked = false;
    // The user asked for no further job of the run.
    bool stopRest = false;
};

// How a recording of a run ended, as the run reports it and marks its row. NotStarted is a row
// the run did not take up because the user had stopped the rest.
enum class JobEnd { Encoded, Failed, Stopped, NotStarted };

// A job that exits 0 has finished its output, even when a stop came too late to reach it; any
// other end after a stop request counts as stopped, whatever code the encoder chose for it. An
// encoder that could not be started is a failed job.
[[nodiscard]] JobEnd jobEnd(const JobResult& result);

// The line the run's report gives a job that did not end encoded, naming its recording.
[[nodiscard]] std::string jobEndMessage(const std::string& exportName, const JobResult& result);

}  // namespace tolvane
