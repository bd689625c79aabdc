// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/encoding_summary.h"

#include <algorithm>
#include <utility>

#include "platform/integer_conversion.h"

namespace tolvane {

namespace {

constexpr std::chrono::seconds kNotificationAfter{30};

std::string counted(int count) {
    return toText(count) + " 件";
}

}  // namespace

// Only failures and stops reach m_problems, so a recording that was never started is counted and
// listed in the box but is absent from problems(). The report is given its copy of message before
// the move on the next line empties it.
void EncodingSummary::add(const std::string& exportName, JobEnd end, std::string message) {
    if (end == JobEnd::Failed || end == JobEnd::Stopped) m_problems.add(RecordingProblem(message));
    m_entries.push_back({exportName, end, std::move(message)});
}

int EncodingSummary::count(JobEnd end) const {
    return static_cast<int>(std::ranges::count(m_entries, end, &Entry::end));
}

std::string EncodingSummary::oneLine() const {
    return "エンコード " + counted(count(JobEnd::Encoded)) + "、失敗 " +
           counted(count(JobEnd::Failed)) + "、中止 " + counted(count(JobEnd::Stopped)) +
           "、未実行 " + counted(count(JobEnd::NotStarted));
}

std::string EncodingSummary::boxText() const {
    // A run without entries also ends here, since 0 encoded equals 0 entries.
    if (count(JobEnd::Encoded) == static_cast<int>(m_entries.size())) return {};
    std::string text = "エンコードを終えました\n" + oneLine() + "\n";
    const struct {
        JobEnd end;
        const char* heading;
    } groups[] = {{JobEnd::Encoded, "エンコードした番組:"},
                  {JobEnd::Failed, "失敗した番組:"},
                  {JobEnd::Stopped, "中止した番組:"},
                  {JobEnd::NotStarted, "始めなかった番組:"}};
    // One pass per outcome groups the entries and keeps the run's order inside each group; an
    // outcome with no entries gets no heading.
    for (const auto& group : groups) {
        if (count(group.end) == 0) continue;
        text += std::string("\n") + group.heading;
        for (const Entry& entry : m_entries) {
            if (entry.end != group.end) continue;
            // An entry added without a message is listed by its export name.
            text += "\n" + (entry.message.empty() ? entry.exportName : entry.message);
        }
    }
    return text;
}

bool deservesNotification(std::chrono::milliseconds runTime) {
    // The limit itself does not count: 30000 ms gives false, 30001 ms gives true.
    return runTime > kNotificationAfter;
}

}  // namespace tolvane
