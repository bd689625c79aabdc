// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "operations/recording_problem.h"

namespace tolvane {

// The recordings a run passed over or could not finish, each with its message, gathered so
// that the next row's status does not hide one.
class RunReport {
public:
    // Keeps the problem's message; a recording without a problem adds nothing.
    void add(RecordingProblem problem);

    [[nodiscard]] bool empty() const { return m_messages.empty(); }
    [[nodiscard]] const std::vector<std::string>& messages() const { return m_messages; }

    // For the status line: the one message, or how many there were; empty when none.
    [[nodiscard]] std::string statusText() const;

    // For the error box: every message, one a line, when there were more than one; else empty.
    [[nodiscard]] std::string errorText() const;

private:
    std::vector<std::string> m_messages;
};

}  // namespace tolvane
