// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "catalogue/index_record.h"

namespace tolvane {

// One sample recording: its 15-character name N, its index record (SizeBytes still 0; the
// writer fills it from the segments) and how many segments its folder gets.
struct SampleRecording {
    std::string name;
    IndexRecord record;
    unsigned segmentCount = 1;
};

// The first count samples of a fixed cycle of Japanese programmes; past the cycle's end it
// repeats a week later each time, so every name stays distinct.
[[nodiscard]] std::vector<SampleRecording> planSamples(unsigned count);

}  // namespace tolvane
