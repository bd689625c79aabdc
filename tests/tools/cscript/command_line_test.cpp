// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "encoder_settings/other_options_hint.h"
#include "tools/cscript/encoder_error.h"

namespace tolvane::cscript {
namespace {

// Feeds argument lists to parseCommandLine and checks the EncodeRequest it returns or the
// EncoderError it throws. commandLine puts a fixed start before an option text and splits that
// text into words; tests that need other paths, another script name or a missing option spell out
// the whole list. Tables of cases hold the rules on modes, sample rates, endings and refusals, and
// the tests share nothing that changes, so they can run in any order.
const std::string kScript = "c:\\Program Files\\Windows Media Components\\Encoder\\wmcmd.vbs";

// The script path, input, output and audio setting as Tolvane gives them, then options.
std::vector<std::string> commandLine(const std::string& options) {
    std::vector<std::string> arguments{kScript,   "-input",     "in/a.m2p", "-output",
                                       "out/a_b", "-a_setting", "64_44_2"};
    // Splits at white space and knows no quotes, so a value with a blank in it cannot be given
    // this way; the leading blank of the option texts is dropped.
    std::istringstream words(options);
    for (std::string word; words >> word;) arguments.push_back(word);
    return arguments;
}

TEST(CommandLineTest, ReadsTolvanesDefaultCommandLine) {
    const EncodeRequest request = parseCommandLine(commandLine(" -v_mode 0 -v_bitrate 690000"));
    EXPECT_EQ(request.input, "in/a.m2p");
    // The given name out/a_b has no ending, so the one for the default codec is added.
    EXPECT_EQ(request.output, "out/a_b.wmv");
    EXPECT_EQ(request.audio.kilobitsPerSecond, 64);
    // The middle part of 64_44_2 is a short name for a rate: 44 means 44100 Hz, not 44000.
    EXPECT_EQ(request.audio.sampleRate, 44100);
    EXPECT_EQ(request.audio.channels, 2);
    EXPECT_EQ(request.mode, RateMode::OnePassCbr);
    EXPECT_EQ(request.bitrate, 690000);
    // Clip and size stay empty when their options are absent, so code that uses them must test for
    // them before reading their values.
    EXPECT_FALSE(request.clip);
    EXPECT_FALSE(request.size);
    EXPECT_FALSE(request.deinterlace);
}

TEST(CommandLineTest, ReadsEveryOptionInAnyOrder) {
    // The script name is accepted in upper case and without a folder, and option names in either
    // case. The input with a blank is one argument and must stay whole, and the ending .ASF is
    // kept as written.
    const EncodeRequest request = parseCommandLine(
        {"WMCMD.VBS",  "-v_quality", "95",      "-v_mode", "2",        "-v_preproc",
         "1",          "-V_HEIGHT",  "480",     "-v_clip", "1",        "2",
         "3",          "4",          "-output", "x.ASF",   "-v_width", "640",
         "-a_setting", "32_22_1",    "-input",  "a b.m2p"});
    EXPECT_EQ(request.input, "a b.m2p");
    EXPECT_EQ(request.output, "x.ASF");
    EXPECT_EQ(request.audio.kilobitsPerSecond, 32);
    EXPECT_EQ(request.audio.sampleRate, 22050);
    EXPECT_EQ(request.audio.channels, 1);
    EXPECT_EQ(request.mode, RateMode::QualityVbr);
    EXPECT_EQ(request.quality, 95);
    // -v_clip is followed by four values, in the order left, top, right, bottom; the four
    // different numbers would show a swap.
    ASSERT_TRUE(request.clip);
    EXPECT_EQ(request.clip->left, 1);
    EXPECT_EQ(request.clip->top, 2);
    EXPECT_EQ(request.clip->right, 3);
    EXPECT_EQ(request.clip->bottom, 4);
    // Width and height form one value, though the two options come apart on the command line and
    // the height comes first.
    ASSERT_TRUE(request.size);
    EXPECT_EQ(request.size->width, 640);
    EXPECT_EQ(request.size->height, 480);
    EXPECT_TRUE(request.deinterlace);
}

TEST(CommandLineTest, ModesAndSampleRates) {
    struct Case {
        std::string options;
        RateMode mode;
        int sampleRate;
    };
    // Mode -1 and a missing mode both mean one-pass CBR. Mode 2 is not in this table, as it needs
    // a quality instead of a bitrate.
    const Case cases[] = {
        {" -v_mode -1 -v_bitrate 1", RateMode::OnePassCbr, 44100},
        {" -v_mode 1 -v_bitrate 1", RateMode::TwoPassCbr, 44100},
        {" -v_mode 3 -v_bitrate 1", RateMode::BitrateVbr, 44100},
        {" -v_mode 4 -v_bitrate 1", RateMode::PeakVbr, 44100},
        {" -v_bitrate 1", RateMode::OnePassCbr, 44100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseCommandLine(commandLine(c.options)).mode, c.mode) << c.options;
    // The short names cannot simply be multiplied by 1000: 11, 22 and 44 stand for 11025, 22050
    // and 44100, while the other four are whole thousands.
    const std::pair<std::string, int> rates[] = {{"8", 8000},   {"11", 11025}, {"16", 16000},
                                                 {"22", 22050}, {"32", 32000}, {"44", 44100},
                                                 {"48", 48000}};
    for (const auto& [kiloHertz, hertz] : rates) {
        const EncodeRequest request =
            parseCommandLine({kScript, "-input", "i", "-output", "o", "-a_setting",
                              "64_" + kiloHertz + "_2", "-v_bitrate", "1"});
        EXPECT_EQ(request.audio.sampleRate, hertz) << kiloHertz;
    }
}

TEST(CommandLineTest, OutputGetsWmvUnlessItHasAWindowsMediaEnding) {
    // Only a known ending counts as one. In No.5_20240101 the text after the dot is part of the
    // title, so .wmv is added after it and nothing is cut off.
    const std::pair<std::string, std::string> cases[] = {
        {"out/title_20240101", "out/title_20240101.wmv"},
        {"out/No.5_20240101", "out/No.5_20240101.wmv"},
        {"out/a.wmv", "out/a.wmv"},
        {"out/a.WMV", "out/a.WMV"},
        {"out/a.asf", "out/a.asf"},
    };
    for (const auto& [given, expected] : cases) {
        const EncodeRequest request =
            parseCommandLine({kScript, "-input", "i", "-output", given, "-v_bitrate", "1"});
        EXPECT_EQ(request.output, expected);
    }
}

TEST(CommandLineTest, CodecChoosesTheDefaultEnding) {
    struct Case {
        std::string codec;
        std::string output;
        VideoCodec expected;
        std::string path;
    };
    // Which endings are kept depends on the codec. WMV does not accept .mp4, so out/a.mp4 becomes
    // out/a.mp4.wmv, and H264 turns out/a.wmv into out/a.wmv.mp4; an ending that does not fit is
    // kept and followed by the right one. H264 leaves .M4V and .mkv alone.
    const Case cases[] = {
        {"", "out/a", VideoCodec::Wmv, "out/a.wmv"},
        {"WMV", "out/a.mp4", VideoCodec::Wmv, "out/a.mp4.wmv"},
        {"H264", "out/No.5_x", VideoCodec::H264, "out/No.5_x.mp4"},
        {"h264", "out/a.M4V", VideoCodec::H264, "out/a.M4V"},
        {"H264", "out/a.mkv", VideoCodec::H264, "out/a.mkv"},
        {"H264", "out/a.wmv", VideoCodec::H264, "out/a.wmv.mp4"},
        {"Hevc", "out/a", VideoCodec::Hevc, "out/a.mp4"},
        {"COPY", "out/a", VideoCodec::Copy, "out/a.mkv"},
        {"copy", "out/a.MP4", VideoCodec::Copy, "out/a.MP4"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{kScript,  "-input",     "i", "-output",
                                           c.output, "-v_bitrate", "1"};
        // An empty codec leaves the option out altogether, so the first case tests the default and
        // not an empty value.
        if (!c.codec.empty()) arguments.insert(arguments.end(), {"-V_CODEC", c.codec});
        const EncodeRequest request = parseCommandLine(arguments);
        EXPECT_EQ(request.codec, c.expected) << c.codec;
        EXPECT_EQ(request.output, c.path) << c.codec;
        // Each case gives a bitrate, which only COPY has no use for, so the list must be filled
        // for COPY and empty for the other codecs.
        EXPECT_EQ(request.ignored.empty(), c.expected != VideoCodec::Copy) << c.codec;
    }
}

TEST(CommandLineTest, ALaterAudioSettingReplacesTolvanesFixedOne) {
    // commandLine has already given 64_44_2, so this is a second -a_setting. It wins over the
    // first, whereas a second -v_bitrate or -v_codec is refused as given twice.
    const EncodeRequest request =
        parseCommandLine(commandLine(" -v_codec H264 -a_setting 160_48_1 -v_bitrate 1"));
    EXPECT_EQ(request.audio.kilobitsPerSecond, 160);
    EXPECT_EQ(request.audio.sampleRate, 48000);
    EXPECT_EQ(request.audio.channels, 1);
}

TEST(CommandLineTest, CopyNeedsNoRateAndListsTheOptionsItIgnores) {
    // The list uses the lower-case names, whatever was typed, and has -a_setting last although
    // commandLine puts it first. -v_preproc 0 is not listed. Mode 2 passes here without a quality,
    // which the other codecs would refuse.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {" -v_codec COPY -v_mode 0 -v_bitrate 690000", {"-v_mode", "-v_bitrate", "-a_setting"}},
        {" -v_preproc 0 -v_mode 2 -v_codec COPY", {"-v_mode", "-a_setting"}},
        {" -V_QUALITY 95 -v_codec copy", {"-v_quality", "-a_setting"}},
    };
    for (const auto& [options, ignored] : cases) {
        const EncodeRequest request = parseCommandLine(commandLine(options));
        EXPECT_EQ(request.codec, VideoCodec::Copy) << options;
        EXPECT_EQ(request.ignored, ignored) << options;
    }
}

TEST(CommandLineTest, EveryOptionTheDialogHintNamesIsAccepted) {
    const std::string hint = otherOptionsHint();
    for (const OtherOption& option : otherOptions()) {
        const std::string example(option.example);
        // The two blanks after the example make sure that the hint shows it in full, not just as
        // the start of a longer one.
        EXPECT_NE(hint.find(example + "  "), std::string::npos) << example;
        // The mode and bitrate are added because an example alone may lack a rate. An example that
        // gave -v_bitrate itself would fail here as given twice.
        EXPECT_NO_THROW(
            (void)parseCommandLine(commandLine(" " + example + " -v_mode 0 -v_bitrate 690000")))
            << example;
    }
}

TEST(CommandLineTest, RefusesFaultsWithAMessageNamingThem) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Each message is only a part that the error text must contain. An option takes the next words
    // as its values, whatever they are: -v_clip with three numbers reads -v_bitrate as its fourth,
    // and -v_width without a value reads -v_height. A negative number is read as a number and then
    // refused by its range. COPY ignores the bitrate, yet 69k is still refused as malformed.
    const Case cases[] = {
        {{"run.vbs", "-input", "i", "-output", "o", "-v_bitrate", "1"}, "wmcmd.vbs"},
        {{}, "wmcmd.vbs"},
        {commandLine(" -v_bitrate 1 -v_fast 1"), "unknown option '-v_fast'"},
        {commandLine(" -v_bitrate 1 stray"), "unknown option 'stray'"},
        {commandLine(" -v_bitrate abc"), "-v_bitrate: 'abc' is not a number"},
        {commandLine(" -v_bitrate 0"), "-v_bitrate: 0 is outside"},
        {commandLine(" -v_bitrate 690000 -v_bitrate 1"), "-v_bitrate is given twice"},
        {commandLine(" -v_mode 2 -v_quality 101"), "-v_quality: 101 is outside 0..100"},
        {commandLine(" -v_mode 2 -v_quality -5"), "-v_quality: -5 is outside 0..100"},
        {commandLine(" -v_mode 2 -v_quality 9x"), "'9x' is not a number"},
        {commandLine(" -v_mode 2 -v_bitrate 1"), "-v_mode 2 needs -v_quality"},
        {commandLine(" -v_mode 3"), "-v_mode 3 needs -v_bitrate"},
        {commandLine(" -v_mode 5 -v_bitrate 1"), "-v_mode: 5 is outside -1..4"},
        {commandLine(" -v_clip 0 0 0 -v_bitrate 1"), "-v_clip: '-v_bitrate' is not a number"},
        {commandLine(" -v_clip 0 0 -1 0 -v_bitrate 1"), "-v_clip: -1 is outside"},
        {commandLine(" -v_width 640 -v_bitrate 1"), "-v_width and -v_height"},
        {commandLine(" -v_width -v_height 480 -v_bitrate 1"), "'-v_height' is not a number"},
        {commandLine(" -v_preproc 2 -v_bitrate 1"), "-v_preproc: 2 is outside 0..1"},
        {commandLine(" -v_bitrate"), "-v_bitrate needs a value"},
        {{kScript, "-output", "o", "-v_bitrate", "1"}, "-input is missing"},
        {{kScript, "-input", "i", "-v_bitrate", "1"}, "-output is missing"},
        {{kScript, "-input", "i", "-output", "o", "-a_setting", "64_44"}, "-a_setting: '64_44'"},
        {{kScript, "-input", "i", "-output", "o", "-a_setting", "64_45_2"}, "sample rate '45'"},
        {{kScript, "-input", "i", "-output", "o", "-a_setting", "64_44_3"}, "3 is outside 1..2"},
        {{kScript, "-input", "i", "-output", "o", "-a_setting", "_44_2"}, "'' is not a number"},
        {commandLine(" -v_codec VP9 -v_bitrate 1"),
         "-v_codec: 'VP9' is not one of WMV, H264, HEVC, COPY"},
        {commandLine(" -v_codec"), "-v_codec needs a value"},
        {commandLine(" -v_codec H264 -v_codec COPY -v_bitrate 1"), "-v_codec is given twice"},
        {commandLine(" -v_codec H264 -v_mode 2"), "-v_mode 2 needs -v_quality"},
        {commandLine(" -v_codec COPY -v_clip 0 0 0 0 -v_bitrate 1"),
         "-v_clip cannot be used with -v_codec COPY"},
        {commandLine(" -v_width 640 -v_height 360 -v_codec COPY"),
         "-v_width and -v_height cannot be used with -v_codec COPY"},
        {commandLine(" -v_codec COPY -v_preproc 1"), "-v_preproc 1 cannot be used with -v_codec"},
        {commandLine(" -v_codec COPY -v_bitrate 69k"), "-v_bitrate: '69k' is not a number"},
    };
    for (const Case& c : cases) {
        // The catch is written out because both the text and the exit code are checked. An
        // exception of another type is not caught here and fails the test.
        try {
            (void)parseCommandLine(c.arguments);
            // Reached only when nothing was thrown; it records the failure and the loop goes on
            // with the next case.
            ADD_FAILURE() << "accepted, expected: " << c.message;
        } catch (const EncoderError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << error.what() << " / expected: " << c.message;
            EXPECT_EQ(error.exitCode(), static_cast<int>(ExitCode::BadCommandLine));
        }
    }
}

}  // namespace
}  // namespace tolvane::cscript
