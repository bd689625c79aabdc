// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/run_report.h"

#include <cstdint>

#include "platform/integer_conversion.h"

namespace tolvane {

// Gathers messages in the order they were added and splits them between two outlets by count. One
// message goes to the status line alone; with three, the status line gives the number and the
// error text lists all three.
void RunReport::add(RecordingProblem problem) {
    if (problem) m_messages.push_back(problem.message());
}

std::string RunReport::statusText() const {
    if (m_messages.size() == 1) return m_messages.front();
    if (m_messages.empty()) return {};
    return "処理を終えられなかった番組が " + toText(static_cast<std::int64_t>(m_messages.size())) +
           " 件あります";
}

std::string RunReport::errorText() const {
    if (m_messages.size() < 2) return {};
    std::string text = "次の番組は処理を終えられませんでした:";
    for (const std::string& message : m_messages) text += "\n" + message;
    return text;
}

}  // namespace tolvane
