// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/encoding_summary.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Pins down the threshold of deservesNotification as a strict one: a run of exactly 30000 ms stays
// silent, while one of 30001 ms earns a notification.
TEST(EncodingSummaryTest, OnlyARunLongerThanHalfAMinuteDeservesANotification) {
    using std::chrono::milliseconds;
    EXPECT_FALSE(deservesNotification(milliseconds(0)));
    EXPECT_FALSE(deservesNotification(milliseconds(30000)));
    EXPECT_TRUE(deservesNotification(milliseconds(30001)));
}

}  // namespace
}  // namespace tolvane
