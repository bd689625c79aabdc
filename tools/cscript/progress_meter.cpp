// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/progress_meter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tolvane::cscript {

// Turns the text ffmpeg reports while running into one rising percentage over several passes.
// Pieces collect in m_partial until a line is complete, readLine turns a line into a fraction of
// the current pass, and show scales it to the whole run and prints it. startPass comes before the
// output of its pass is fed, because the pass index sets the base of the percentage.
ProgressMeter::ProgressMeter(std::ostream& console, double durationSeconds, int passCount)
    : m_console(console), m_passCount(std::max(passCount, 1)) {
    setDuration(durationSeconds);
}

void ProgressMeter::setDuration(double seconds) {
    // Held in microseconds to compare directly with out_time_us: 2.5 seconds become 2500000.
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
    // Drops the lines already read and keeps an unfinished tail for the next piece.
    m_partial.erase(0, start);
}

void ProgressMeter::setExpectedBytes(std::int64_t bytes) {
    m_expectedBytes = std::max<std::int64_t>(bytes, 0);
}

void ProgressMeter::readLine(std::string_view line) {
    if (line == "progress=end") {
        show(1);
        return;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    const std::string_view key = line.substr(0, equals);
    const std::string_view text = line.substr(equals + 1);
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || stop != text.data() + text.size()) return;  // "N/A" at the start
    // A byte count of 0 means none was set, so progress goes by time.
    const bool bySize = m_expectedBytes > 0;
    const std::int64_t whole = bySize ? m_expectedBytes : m_durationMicroseconds;
    if (whole > 0 && key == (bySize ? "total_size" : "out_time_us"))
        show(static_cast<double>(value) / static_cast<double>(whole));
}

void ProgressMeter::show(double passFraction) {
    // Halfway through the second of two passes this is (1 + 0.5) / 2, shown as 75%.
    const double whole = (m_pass + std::clamp(passFraction, 0.0, 1.0)) / m_passCount;
    // Never steps back: a pass's first frames may carry times before the input's start.
    const int percent = std::max(m_shown, static_cast<int>(std::floor(whole * 100)));
    if (percent == m_shown) return;
    m_shown = percent;
    m_console << percent << "%" << std::endl;
}

}  // namespace tolvane::cscript
