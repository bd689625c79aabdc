// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>

namespace tolvane {

// The texts and the percentage that one copy step shows, from the counter before its read.
struct ExportProgress {
    std::string label2;
    std::string caption;
    int percent = 0;
};

// Returns (counter / 10485) / total capped at 100; a total of 0 or less shows 100 throughout.
[[nodiscard]] int exportPercent(std::int64_t counter, std::int32_t total);

// Returns "<copied>MB / <total> MB", the caption with the percentage, and the percentage.
[[nodiscard]] ExportProgress exportProgress(std::int64_t counter, std::int32_t total,
                                            const std::string& rememberedCaption);

}  // namespace tolvane
