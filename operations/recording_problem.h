// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <utility>

namespace tolvane {

// What kept one recording from being exported, encoded or deleted whole: a message that names
// the recording and says why, for the status line and the error box. A default-made one says
// nothing went wrong.
class RecordingProblem {
public:
    RecordingProblem() = default;
    explicit RecordingProblem(std::string message) : m_message(std::move(message)) {}

    // True when something went wrong.
    [[nodiscard]] explicit operator bool() const { return !m_message.empty(); }

    // The message; empty when nothing went wrong.
    [[nodiscard]] const std::string& message() const { return m_message; }

private:
    std::string m_message;
};

}  // namespace tolvane
