// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/job_progress.h"

#include <charconv>

#include "platform/integer_conversion.h"

namespace tolvane {

namespace {

// The percentage a line holds alone, -1 when it is any other line.
int percentOf(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    // A lone "%" is no percentage. "45%\r" gives 45, while "45.5%", "45 %" and " 45%" are ordinary
    // output.
    if (line.size() < 2 || line.back() != '%') return -1;
    line.remove_suffix(1);
    int value = -1;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    // The number must fill the whole text before the sign; one too large for int is reported
    // through error.
    if (error != std::errc() || end != line.data() + line.size() || value < 0 || value > 100)
        return -1;
    return value;
}

// Hours appear only from 60 minutes on, and then the minutes take two digits: 65 gives "1:05",
// 3725 gives "1:02:05".
std::string clockText(std::int64_t seconds) {
    const std::int64_t minutes = seconds / 60;
    const std::int64_t rest = seconds % 60;
    std::string text = minutes >= 60 ? toText(minutes / 60) + ":" : std::string();
    const std::int64_t shownMinutes = minutes >= 60 ? minutes % 60 : minutes;
    if (minutes >= 60 && shownMinutes < 10) text += "0";
    text += toText(shownMinutes) + ":";
    if (rest < 10) text += "0";
    return text + toText(rest);
}

}  // namespace

// Only '\n' ends a line. The pieces "4" and "5%\nab" set the percentage to 45, show nothing and
// keep "ab" for the next call.
std::string JobProgress::feed(std::string_view piece) {
    m_partial.append(piece);
    std::string shown;
    std::size_t start = 0;
    for (std::size_t end; (end = m_partial.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string_view line = std::string_view(m_partial).substr(start, end - start);
        if (const int percent = percentOf(line); percent >= 0) {
            m_percent = percent;
        } else {
            shown.append(line).append("\n");
        }
    }
    // Erased only after the loop, because start and the line views refer to positions in
    // m_partial.
    m_partial.erase(0, start);
    return shown;
}

std::string JobProgress::finish() {
    std::string rest;
    // The swap empties the buffer, so a second call returns nothing.
    rest.swap(m_partial);
    if (const int percent = percentOf(rest); percent >= 0) {
        m_percent = percent;
        return {};
    }
    return rest;
}

std::string progressLine(std::int64_t elapsedSeconds, int percent) {
    std::string line = "経過 " + clockText(elapsedSeconds);
    // Nothing to go by before the first percent and the first second.
    if (percent <= 0 || elapsedSeconds <= 0) return line + "  残り 計算中";
    // Assumes an even pace: 90 s at 30% leaves 90 * 70 / 30 = 210 s, shown as "3:30". Multiplying
    // first keeps the integer division from losing precision, and the check above rules out
    // dividing by 0.
    const std::int64_t left = elapsedSeconds * (100 - percent) / percent;
    return line + "  残り " + clockText(left) + "  (" + toText(percent) + "%)";
}

}  // namespace tolvane
