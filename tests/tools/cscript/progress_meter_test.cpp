// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/progress_meter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tolvane::cscript {
namespace {

// Feeds lines of key=value, as ffmpeg reports its progress, to a ProgressMeter and compares the
// whole console text with the percentages expected. A meter is built with the duration in seconds
// and the number of passes; startPass then comes before the feed calls of that pass. The share
// shown spans the passes together, so the second of two runs from 50% to 100%.
TEST(ProgressMeterTest, ShowsEachWholePercentOnceAcrossPasses) {
    struct Case {
        const char* name;
        int passCount;
        std::vector<std::vector<std::string>> passes;  // the pieces each pass gives
        std::string shown;
    };
    // Out of 10 seconds, 2500000 microseconds are 25%; 2510000 still round down to 25 and print
    // nothing, and 9999999 give 99. After a position beyond the duration has shown 100%, a smaller
    // one prints nothing.
    const Case cases[] = {
        {"one pass",
         1,
         {{"frame=1\nout_time_us=N/A\nout_time_us=2500000\nout_time_us=2510000\n"
           "out_time_us=5000000\nprogress=continue\nout_time_us=9999999\nprogress=end\n"}},
         "0%\n25%\n50%\n99%\n100%\n"},
        {"two halves",
         2,
         {{"out_time_us=5000000\nprogress=end\n"}, {"out_time_us=5000000\nprogress=end\n"}},
         "0%\n25%\n50%\n75%\n100%\n"},
        {"beyond the duration and back",
         1,
         {{"out_time_us=20000000\nout_time_us=1000000\nprogress=end\n"}},
         "0%\n100%\n"},
        {"split lines",
         1,
         {{"out_ti", "me_us=30", "00000\npro", "gress=end\n"}},
         "0%\n30%\n100%\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream console;
        ProgressMeter meter(console, 10, c.passCount);
        for (std::size_t pass = 0; pass < c.passes.size(); ++pass) {
            meter.startPass(static_cast<int>(pass));
            for (const std::string& piece : c.passes[pass]) meter.feed(piece);
        }
        EXPECT_EQ(console.str(), c.shown) << c.name;
    }
}

TEST(ProgressMeterTest, UnknownDurationShowsOnlyTheEndOfEachPass) {
    std::ostringstream console;
    // A duration of 0 means unknown: out_time_us prints nothing, and the end of pass 0 of 2 gives
    // 50%.
    ProgressMeter meter(console, 0, 2);
    meter.startPass(0);
    meter.feed("out_time_us=5000000\nprogress=end\n");
    meter.startPass(1);
    meter.feed("out_time_us=5000000\nprogress=end\n");
    EXPECT_EQ(console.str(), "0%\n50%\n100%\n");
}

TEST(ProgressMeterTest, ACopyIsMeasuredByTheSizeOfItsOutput) {
    std::ostringstream console;
    ProgressMeter meter(console, 10, 1);
    meter.setExpectedBytes(1000);
    meter.startPass(0);
    // With 1000 bytes expected, 250 give 25%, while 5 of the 10 seconds no longer count as 50%.
    meter.feed("total_size=N/A\nout_time_us=5000000\ntotal_size=250\ntotal_size=990\n");
    meter.feed("total_size=1100\nprogress=end\n");
    EXPECT_EQ(console.str(), "0%\n25%\n99%\n100%\n");
}

}  // namespace
}  // namespace tolvane::cscript
