// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "operations/job_result.h"
#include "operations/run_report.h"

namespace tolvane {

// How each recording of an encoding run ended, for the box and the notification at its end.
class EncodingSummary {
public:
    // message: why the recording was not encoded; empty for one that was.
    void add(const std::string& exportName, JobEnd end, std::string message = {});

    [[nodiscard]] int count(JobEnd end) const;
    [[nodiscard]] bool empty() const { return m_entries.empty(); }

    // The failures and stops, for the status line as a run has always ended it.
    [[nodiscard]] const RunReport& problems() const { return m_problems; }

    // For the box at the end: the counts, then the recordings encoded and every other one with
    // its reason; empty when every recording was encoded.
    [[nodiscard]] std::string boxText() const;

    // The counts on one line, for a desktop notification.
    [[nodiscard]] std::string oneLine() const;

private:
    struct Entry {
        std::string exportName;
        JobEnd end;
        std::string message;
    };
    std::vector<Entry> m_entries;
    RunReport m_problems;
};

// A run worth a desktop notification: one long enough for the user to have turned away.
[[nodiscard]] bool deservesNotification(std::chrono::milliseconds runTime);

}  // namespace tolvane
