// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace tolvane::cscript {

// Turns ffmpeg's -progress lines (out_time_us=... or total_size=..., progress=end) into a
// percentage of the whole run, each of passCount passes taking an equal share, and writes "NN%" on
// a line of its own whenever the whole percent changes.
class ProgressMeter {
public:
    ProgressMeter(std::ostream& console, double durationSeconds, int passCount);

    // Sets the input's duration, once it is known; until then only pass ends are shown.
    void setDuration(double seconds);

    // Measures each pass by the size of its output (total_size=...) against the given byte
    // count instead of by time: a stream copy writes about as many bytes as it reads.
    void setExpectedBytes(std::int64_t bytes);

    // Starts the pass with the given index (0 first).
    void startPass(int pass);

    // Takes a piece of ffmpeg's progress output; lines may be split across pieces.
    void feed(std::string_view piece);

    [[nodiscard]] int percent() const { return m_shown; }

private:
    void readLine(std::string_view line);
    void show(double passFraction);

    std::ostream& m_console;
    std::int64_t m_durationMicroseconds = 0;
    std::int64_t m_expectedBytes = 0;
    int m_passCount;
    int m_pass = 0;
    int m_shown = -1;
    std::string m_partial;
};

}  // namespace tolvane::cscript
