// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane {

// Reads an encoder's console output as it comes: lines that are only a percentage ("42%") are
// its progress, taken out of the text; every other line is passed on whole.
class JobProgress {
public:
    // Takes the next piece of output (lines may be split across pieces) and returns the text to
    // show, whole lines only.
    [[nodiscard]] std::string feed(std::string_view piece);

    // The rest of a last line without its line end, once the output has ended.
    [[nodiscard]] std::string finish();

    // The last percentage seen, -1 before the first.
    [[nodiscard]] int percent() const { return m_percent; }

private:
    std::string m_partial;
    int m_percent = -1;
};

// The one line that tells where a job is: its elapsed time and, once a percentage is known,
// the time left at the pace so far ("経過 1:05  残り 2:10  (33%)").
[[nodiscard]] std::string progressLine(std::int64_t elapsedSeconds, int percent);

}  // namespace tolvane
