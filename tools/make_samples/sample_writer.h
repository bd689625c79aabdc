// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_samples/sample_plan.h"

namespace tolvane {

class StreamSource;

// What was written for one sample: dir/N.svi and the segments of dir/N in recording order.
struct WrittenRecording {
    std::string indexPath;
    std::vector<std::string> segmentPaths;
    IndexRecord record;
};

// Returns the segment file name of part `part` (0 first) of recording N: N.m2p, N_1.m2p, ...
[[nodiscard]] std::string segmentName(const std::string& name, unsigned part);

// Writes each sample into dir: a folder N with its segments, cut from one stream per duration
// (made once and reused), and N.svi whose SizeBytes is the segments' total. Throws
// std::runtime_error when a file cannot be written.
std::vector<WrittenRecording> writeSamples(const std::string& dir,
                                           const std::vector<SampleRecording>& samples,
                                           StreamSource& source);

}  // namespace tolvane
