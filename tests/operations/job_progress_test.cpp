// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/job_progress.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Feeds JobProgress encoder output in uneven chunks and checks that whole percentage lines go into
// percent() while other text comes back for display. The last test checks how progressLine turns
// elapsed seconds and a percentage into the time passed and left.
TEST(JobProgressTest, PercentLinesAreTakenOutAndOtherLinesPassWhole) {
    JobProgress progress;
    EXPECT_EQ(progress.percent(), -1);
    EXPECT_EQ(progress.feed("in.m2p -> out\n0%\n4"), "in.m2p -> out\n");
    EXPECT_EQ(progress.percent(), 0);
    // The 4 held back from the last chunk becomes 4%, its carriage return tolerated, and 9% then
    // replaces it; err waits for its newline.
    EXPECT_EQ(progress.feed("%\r\n9%\nerr"), "");
    EXPECT_EQ(progress.percent(), 9);
    EXPECT_EQ(progress.feed("or: 5%\n"), "error: 5%\n");
    EXPECT_EQ(progress.percent(), 9);
    // Text without a newline is held until finish() releases it.
    EXPECT_EQ(progress.feed("100%\ndone"), "");
    EXPECT_EQ(progress.finish(), "done");
    EXPECT_EQ(progress.percent(), 100);
}

TEST(JobProgressTest, LinesThatOnlyLookLikeAPercentageAreShown) {
    for (const char* line : {"%", "-3%", "101%", "4 %", "x4%", "4%%"}) {
        JobProgress progress;
        EXPECT_EQ(progress.feed(std::string(line) + "\n"), std::string(line) + "\n") << line;
        EXPECT_EQ(progress.percent(), -1) << line;
    }
}

// The time left is elapsed * (100 - percent) / percent: 65 s at 25% leave 65 * 75 / 25 = 195 s,
// shown as 3:15. Without a percentage or elapsed time there is no pace to go by.
TEST(JobProgressTest, TheTimeLeftFollowsThePaceSoFar) {
    const struct {
        std::int64_t elapsed;
        int percent;
        const char* line;
    } cases[] = {
        {0, -1, "経過 0:00  残り 計算中"},
        {5, 0, "経過 0:05  残り 計算中"},
        {0, 3, "経過 0:00  残り 計算中"},
        {65, 25, "経過 1:05  残り 3:15  (25%)"},
        {3599, 50, "経過 59:59  残り 59:59  (50%)"},
        {3000, 40, "経過 50:00  残り 1:15:00  (40%)"},
        {42, 100, "経過 0:42  残り 0:00  (100%)"},
    };
    for (const auto& c : cases) EXPECT_EQ(progressLine(c.elapsed, c.percent), c.line);
}

}  // namespace
}  // namespace tolvane
