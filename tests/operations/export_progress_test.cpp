// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/export_progress.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Checks in one table how a byte counter and a total in MB become the label, the percentage and
// the window caption of an export.
struct ProgressCase {
    std::int64_t counter;
    std::int32_t total;
    const char* label2;
    int percent;
};

TEST(ExportProgressTest, LabelsCaptionAndPercentFollowTheCounter) {
    // The percentage is the counter divided by 10485 bytes per total MB, rounded down: 10485 * 99
    // * 3 over 3 MB gives 99, where an exact 1048576 would give 98. The label counts whole MB, so
    // those 3114045 bytes read as 2MB. A total of zero or less gives 100.
    const ProgressCase cases[] = {
        {0, 1, "0MB / 1 MB", 0},
        {524288, 1, "0MB / 1 MB", 50},
        {1048576, 1, "1MB / 1 MB", 100},
        {1572864, 1, "1MB / 1 MB", 100},  // ahead of the total: capped
        {10485 * 99 * 3, 3, "2MB / 3 MB", 99},
        {10485LL * 100 * 5000 - 1, 5000, "4999MB / 5000 MB", 99},  // beyond 4 GiB
        {0, 0, "0MB / 0 MB", 100},                                 // no total: full throughout
        {524288, 0, "0MB / 0 MB", 100},
        {524288, -2, "0MB / -2 MB", 100},
    };
    for (const ProgressCase& c : cases) {
        const ExportProgress progress = exportProgress(c.counter, c.total, "Tolvane");
        EXPECT_EQ(progress.label2, c.label2) << c.counter << "/" << c.total;
        EXPECT_EQ(progress.percent, c.percent) << c.counter << "/" << c.total;
        EXPECT_EQ(progress.caption,
                  "Tolvane - エクスポート中 " + std::to_string(c.percent) + "%完了");
    }
}

}  // namespace
}  // namespace tolvane
