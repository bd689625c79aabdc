#include "tools/cscript/input_info.h"

#include <gtest/gtest.h>

#include "tools/cscript/encoder_error.h"

namespace tolvane::cscript {
namespace {

// ffprobe's key=value output: packets, then stream and container entries.
std::string probeOutput(const std::vector<double>& times, const std::string& tail) {
    std::string text;
    for (double time : times) text += "pts_time=" + std::to_string(time) + "\n";
    return text + tail;
}

const std::string kStream =
    "width=720\nheight=480\nr_frame_rate=30000/1001\navg_frame_rate=25/1\nduration=99.5\n";

TEST(InputInfoTest, ReadsSizeAndRate) {
    const InputInfo info = parseProbeOutput(probeOutput({}, kStream));
    EXPECT_EQ(info.width, 720);
    EXPECT_EQ(info.height, 480);
    EXPECT_DOUBLE_EQ(info.frameRate, 25);
    const InputInfo fallback =
        parseProbeOutput("width=2\r\nheight=2\r\navg_frame_rate=0/0\r\nr_frame_rate=24\r\n");
    EXPECT_DOUBLE_EQ(fallback.frameRate, 24);
}

TEST(InputInfoTest, SumsTheDurationOverPartsWhereTheClockRestarts) {
    struct Case {
        const char* name;
        std::vector<double> times;
        double duration;
    };
    const Case cases[] = {
        {"one part", {0.5, 0.54, 0.58, 10.5}, 10.04},
        {"B-frames step back a little", {0.5, 0.62, 0.54, 0.58, 10.5}, 10.04},
        {"restart", {0.5, 5.5, 0.5, 3.5}, 8.08},
        {"three parts", {100, 110, 0, 4, 1, 2}, 15.12},
        {"gap ahead", {0, 5, 1000, 1002}, 7.08},
        {"N/A ignored", {}, 99.5},
    };
    for (const Case& c : cases) {
        const InputInfo info = parseProbeOutput(probeOutput(c.times, kStream));
        EXPECT_NEAR(info.duration, c.duration, 1e-6) << c.name;
    }
    const InputInfo unknown = parseProbeOutput("pts_time=N/A\nwidth=4\nheight=4\nduration=N/A\n");
    EXPECT_EQ(unknown.duration, 0);
}

TEST(InputInfoTest, RefusesAnInputWithoutVideo) {
    for (const char* output : {"", "duration=3.0\n", "width=720\n", "width=0\nheight=0\n"}) {
        try {
            (void)parseProbeOutput(output);
            ADD_FAILURE() << "accepted: " << output;
        } catch (const EncoderError& error) {
            EXPECT_STREQ(error.what(), "the input has no video stream");
            EXPECT_EQ(error.exitCode(), static_cast<int>(ExitCode::BadInput));
        }
    }
}

}  // namespace
}  // namespace tolvane::cscript
