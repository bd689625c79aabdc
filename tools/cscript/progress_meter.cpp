// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/progress_meter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tolvane::cscript {

ProgressMeter::ProgressMeter(std::ostream& console, double durationSeconds, int passCount)
    : m_console(console), m_passCount(std::max(passCount, 1)) {
    setDuration(durationSeconds);
}

void ProgressMeter::setDuration(double seconds) {
    m_durationMicroseconds = std::llround(std::max(seconds, 0.0) * 1e6);
}

void ProgressMeter::startPass(int pass) {
    m_pass = pass;
    show(0);
}

void ProgressMeter::feed(std::string_view piece) {
    m_partial.append(piece);
    std::size_t start = 0;
    for (std::size_t end; (end = m_partial.find('\n', start)) != std::string::npos; start = end + 1)
        readLine(std::string_view(m_partial).substr(start, end - start));
    m_partial.erase(0, start);
}

void ProgressMeter::readLine(std::string_view line) {
    constexpr std::string_view kTime = "out_time_us=";
    if (line == "progress=end") {
        show(1);
        return;
    }
    if (line.substr(0, kTime.size()) != kTime || m_durationMicroseconds <= 0) return;
    const std::string_view text = line.substr(kTime.size());
    std::int64_t microseconds = 0;
    const auto [stop, error] =
        std::from_chars(text.data(), text.data() + text.size(), microseconds);
    if (error != std::errc() || stop != text.data() + text.size()) return;  // "N/A" at the start
    show(static_cast<double>(microseconds) / static_cast<double>(m_durationMicroseconds));
}

void ProgressMeter::show(double passFraction) {
    const double whole = (m_pass + std::clamp(passFraction, 0.0, 1.0)) / m_passCount;
    // Never steps back: a pass's first frames may carry times before the input's start.
    const int percent = std::max(m_shown, static_cast<int>(std::floor(whole * 100)));
    if (percent == m_shown) return;
    m_shown = percent;
    m_console << percent << "%" << std::endl;
}

}  // namespace tolvane::cscript
