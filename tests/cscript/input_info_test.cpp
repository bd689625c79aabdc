/*
 * Checks how ffprobe's text becomes an InputInfo and a duration, using fixed strings so that no
 * ffprobe is needed. parseStreamProbe reads key=value lines for size, frame rate and container
 * duration, and throws an EncoderError when there is no usable video size. scannedDuration works
 * from packet times instead and adds up the parts between clock jumps.
 */
#include "tools/cscript/input_info.h"

#include <gtest/gtest.h>

#include "tools/cscript/encoder_error.h"

namespace tolvane::cscript {
namespace {

const std::string kStream =
    "width=720\nheight=480\nr_frame_rate=30000/1001\navg_frame_rate=25/1\nduration=99.5\n";

// The average rate wins over r_frame_rate, so 25 and not 29.97. Where the average is 0/0,
// r_frame_rate is the fallback; a duration of N/A reads as 0. Carriage returns are tolerated.
TEST(InputInfoTest, ReadsSizeRateAndContainerDuration) {
    const InputInfo info = parseStreamProbe(kStream);
    EXPECT_EQ(info.width, 720);
    EXPECT_EQ(info.height, 480);
    EXPECT_DOUBLE_EQ(info.frameRate, 25);
    EXPECT_DOUBLE_EQ(info.duration, 99.5);
    const InputInfo fallback = parseStreamProbe(
        "width=2\r\nheight=2\r\navg_frame_rate=0/0\r\nr_frame_rate=24\r\nduration=N/A\r\n");
    EXPECT_DOUBLE_EQ(fallback.frameRate, 24);
    EXPECT_EQ(fallback.duration, 0);
}

TEST(InputInfoTest, SumsTheDurationOverPartsWhereTheClockRestarts) {
    struct Case {
        const char* name;
        std::string times;  // ffprobe's packet lines
        double duration;
    };
    // Each part counts last minus first time plus one frame, 1/25 = 0.04 s. For the restart: 5 +
    // 0.04 + 3 + 0.04 = 8.08. A big jump forward starts a new part too, so the gap before 1000 is
    // not counted.
    const Case cases[] = {
        {"one part", "0.5\n0.54\n0.58\n10.5\n", 10.04},
        {"B-frames step back a little", "0.5\n0.62\n0.54\n0.58\n10.5\n", 10.04},
        {"restart", "0.5\n5.5\n0.5\n3.5\n", 8.08},
        {"three parts", "100\n110\n0\n4\n1\n2\n", 15.12},
        {"gap ahead", "0\n5\n1000\n1002\n", 7.08},
        {"N/A and line ends", "N/A\r\n1\r\nN/A\r\n3\r\n", 2.04},
        {"no times", "N/A\n", 0},
        {"nothing", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(scannedDuration(c.times, 25), c.duration, 1e-6) << c.name;
    // With a frame rate of 0 no frame length is added, so there is no division by zero.
    EXPECT_NEAR(scannedDuration("0\n0.5\n", 0), 0.5, 1e-6);
}

TEST(InputInfoTest, RefusesAnInputWithoutVideo) {
    // A width without a height is refused just like zero sizes.
    for (const char* output : {"", "duration=3.0\n", "width=720\n", "width=0\nheight=0\n"}) {
        try {
            (void)parseStreamProbe(output);
            ADD_FAILURE() << "accepted: " << output;
        } catch (const EncoderError& error) {
            EXPECT_STREQ(error.what(), "the input has no video stream");
            EXPECT_EQ(error.exitCode(), static_cast<int>(ExitCode::BadInput));
        }
    }
}

}  // namespace
}  // namespace tolvane::cscript
