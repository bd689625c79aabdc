// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "encoder_settings/option_string.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

// The change is applied to default values, so a case states just what differs from them. The name
// becomes part of the test's name and must be unique and made of letters and digits.
struct RenewCase {
    const char* name;
    std::function<void(EncoderValues&)> change;
    const char* options;
};

class RenewTest : public testing::TestWithParam<RenewCase> {};

TEST_P(RenewTest, BuildsTheOptionString) {
    EncoderValues values;
    GetParam().change(values);
    EXPECT_EQ(buildOptionString(values).options, GetParam().options);
}

// The parts come in a fixed order, whatever order the flags were set in: clip, size, deinterlace,
// then mode and rate, with the option text before the mode. Each part brings its own leading
// space. Mode 2 gives the quality; 0, 3 and -1 give the bitrate. Texts are passed on unchecked, so
// an empty width leaves two spaces.
const RenewCase kRenewCases[] = {
    {"Initial", [](EncoderValues&) {}, " -v_mode 0 -v_bitrate 690000"},
    {"QualityMode", [](EncoderValues& v) { v.modeIndex = 2; }, " -v_mode 2 -v_quality 95"},
    {"BitrateMode", [](EncoderValues& v) { v.modeIndex = 3; }, " -v_mode 3 -v_bitrate 690000"},
    {"NoMode", [](EncoderValues& v) { v.modeIndex = -1; }, " -v_mode -1 -v_bitrate 690000"},
    {"Clip", [](EncoderValues& v) { v.clip = true; },
     " -v_clip 0 0 0 0 -v_mode 0 -v_bitrate 690000"},
    {"AllInFixedOrder",
     [](EncoderValues& v) {
         v.deinterlace = true;
         v.size = true;
         v.clip = true;
     },
     " -v_clip 0 0 0 0 -v_width 640 -v_height 480 -v_preproc 1 -v_mode 0 -v_bitrate 690000"},
    {"OptionWithEmptyText", [](EncoderValues& v) { v.option = true; },
     " -v_mode 0 -v_bitrate 690000"},
    {"OptionWithText",
     [](EncoderValues& v) {
         v.option = true;
         v.optionText = "-a_codec x";
     },
     " -a_codec x -v_mode 0 -v_bitrate 690000"},
    {"OptionTextWithoutOption", [](EncoderValues& v) { v.optionText = "-a_codec x"; },
     " -v_mode 0 -v_bitrate 690000"},
    {"TextsUnchecked",
     [](EncoderValues& v) {
         v.bitrate = "abc";
         v.size = true;
         v.sizeWidth = "";
     },
     " -v_width  -v_height 480 -v_mode 0 -v_bitrate abc"},
};

// Without this function the cases would be numbered instead of named in the test output.
std::string caseName(const testing::TestParamInfo<RenewCase>& tested) {
    return tested.param.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RenewTest, testing::ValuesIn(kRenewCases), caseName);

// The same call that builds the string also says which fields can be edited. Bitrate and quality
// swap with the mode, so one is enabled while the other is not.
TEST(RenewEnabledStatesTest, FollowTheFlagsAndTheMode) {
    EncoderValues values;
    OptionStringResult initial = buildOptionString(values);
    EXPECT_FALSE(initial.clipEnabled);
    EXPECT_FALSE(initial.sizeEnabled);
    EXPECT_FALSE(initial.optionTextEnabled);
    EXPECT_TRUE(initial.bitrateEnabled);
    EXPECT_FALSE(initial.qualityEnabled);

    values.clip = values.size = values.option = true;
    values.modeIndex = 2;
    const OptionStringResult ticked = buildOptionString(values);
    EXPECT_TRUE(ticked.clipEnabled);
    EXPECT_TRUE(ticked.sizeEnabled);
    EXPECT_TRUE(ticked.optionTextEnabled);
    EXPECT_FALSE(ticked.bitrateEnabled);
    EXPECT_TRUE(ticked.qualityEnabled);
    // Equal input gives an equal result, the string included: nothing is carried over from the
    // call before.
    EXPECT_EQ(buildOptionString(values), ticked);
}

}  // namespace
}  // namespace tolvane
