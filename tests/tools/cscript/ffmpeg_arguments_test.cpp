// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/ffmpeg_arguments.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/cscript/encoder_error.h"

namespace tolvane::cscript {
namespace {

using ::testing::ElementsAreArray;

// Compares the argument lists buildFfmpegPasses returns, one per ffmpeg run, with lists written
// out by hand, and checks the quality scales and the filter string on their own. inputOf and the
// two request functions supply a valid base, of which a test changes only what it is about. Tests
// of whole commands build the expected list with joined from the shared constants and match it
// exactly, order included. Later tests look only for certain words being present or absent, so
// unrelated arguments may change without failing them.
InputInfo inputOf(int width, int height) {
    InputInfo input;
    input.width = width;
    input.height = height;
    input.frameRate = 30000.0 / 1001.0;
    input.duration = 60;
    input.hasAudio = true;
    input.audioCodec = "mp2";
    return input;
}

// The crop sizes and the clip error message below are worked out from this 720x480 frame. Tests
// that need a field order, tags, a URL or dual-channel sound change a copy.
const InputInfo kInput = inputOf(720, 480);

// The codec is left at its default, and the tests that use this form expect wmv2. The expected
// numbers derive from the bitrate 690000 and quality 95, so changing either means recalculating
// them throughout the file.
EncodeRequest request(RateMode mode) {
    EncodeRequest result;
    result.input = "rec/a.m2p";
    result.output = "out/a.wmv";
    result.mode = mode;
    result.bitrate = 690000;
    result.quality = 95;
    return result;
}

// The "?" in "0:a:0?" makes the audio stream optional, so an input without sound does not stop
// ffmpeg. These arguments open the expected list of each encoding run; the copy test has a head of
// its own because its input options must stand before -i.
const std::vector<std::string> kHead{"ffmpeg",  "-nostdin", "-hide_banner",   "-loglevel",
                                     "warning", "-nostats", "-progress",      "pipe:1",
                                     "-y",      "-i",       "file:rec/a.m2p", "-map",
                                     "0:v:0",   "-map",     "0:a:0?"};
// The expression forces a key frame at 0, 10, 20 seconds and so on, since n_forced counts those
// already forced. The very large -g keeps the encoder's regular key frame interval from adding
// others in between: 100000 frames at 29.97 per second last about 55 minutes.
const std::vector<std::string> kVideo{
    "-c:v", "wmv2", "-g", "100000", "-force_key_frames", "expr:gte(t,n_forced*10)"};
const std::vector<std::string> kAudio{"-c:a", "wmav2", "-b:a", "64k", "-ar", "44100", "-ac", "2"};

// Appends the parts in the order given. An empty part adds nothing, which lets a case leave out an
// optional group.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> result;
    for (const auto& part : parts) result.insert(result.end(), part.begin(), part.end());
    return result;
}

// Constant bitrate sets the minimum and maximum to the target and a buffer of five seconds: 5 *
// 690000 = 3450000. Quality mode passes no bitrate, only the quantiser that quality 95 maps to, 3.
TEST(FfmpegArgumentsTest, OnePassModes) {
    struct Case {
        RateMode mode;
        std::vector<std::string> rate;
    };
    const Case cases[] = {
        {RateMode::OnePassCbr,
         {"-b:v", "690000", "-minrate", "690000", "-maxrate", "690000", "-bufsize", "3450000"}},
        {RateMode::QualityVbr, {"-q:v", "3"}},
    };
    for (const Case& c : cases) {
        const auto passes = buildFfmpegPasses(request(c.mode), kInput, "/tmp/x/pass");
        // A fatal check, because the next one indexes the vector.
        ASSERT_EQ(passes.size(), 1u);
        EXPECT_THAT(passes[0],
                    ElementsAreArray(
                        joined({kHead, kVideo, c.rate, kAudio, {"-f", "asf", "file:out/a.wmv"}})));
    }
}

// The peak case allows one and a half times the target, 690000 * 1.5 = 1035000, and keeps the
// five-second buffer of 3450000. Plain bitrate mode sets neither a peak nor a buffer.
TEST(FfmpegArgumentsTest, TwoPassModesShareEverythingButPassAndOutput) {
    struct Case {
        RateMode mode;
        std::vector<std::string> rate;
    };
    const Case cases[] = {
        {RateMode::TwoPassCbr,
         {"-b:v", "690000", "-minrate", "690000", "-maxrate", "690000", "-bufsize", "3450000"}},
        {RateMode::BitrateVbr, {"-b:v", "690000"}},
        {RateMode::PeakVbr, {"-b:v", "690000", "-maxrate", "1035000", "-bufsize", "3450000"}},
    };
    for (const Case& c : cases) {
        const auto passes = buildFfmpegPasses(request(c.mode), kInput, "/tmp/x/pass");
        ASSERT_EQ(passes.size(), 2u);
        // The second pass relies on statistics the first one wrote, so both must encode the same
        // frames with the same settings and name the same log prefix. The first pass's encoded
        // output is of no use and goes to /dev/null.
        const auto common = joined({kHead, kVideo, c.rate, kAudio});
        EXPECT_THAT(passes[0],
                    ElementsAreArray(joined({common,
                                             {"-pass", "1", "-passlogfile", "/tmp/x/pass", "-f",
                                              "asf", "/dev/null"}})));
        EXPECT_THAT(passes[1],
                    ElementsAreArray(joined({common,
                                             {"-pass", "2", "-passlogfile", "/tmp/x/pass", "-f",
                                              "asf", "file:out/a.wmv"}})));
    }
}

TEST(FfmpegArgumentsTest, QualityMapsOntoTheQuantiserScale) {
    // A lower quantiser means a better picture, so the scale runs backwards. The pairs fit a
    // straight line from 31 down to 2, rounded: quality 50 gives 31 - 14.5 = 16.5, hence 17, and
    // 95 gives 31 - 27.55 = 3.45, hence 3.
    const std::pair<int, int> cases[] = {{0, 31}, {1, 31}, {50, 17}, {95, 3}, {99, 2}, {100, 2}};
    for (const auto& [quality, quantiser] : cases)
        EXPECT_EQ(quantiserForQuality(quality), quantiser) << quality;
}

TEST(FfmpegArgumentsTest, QualityMapsOntoTheRateFactorScale) {
    // The same idea on a line from 51 down to 16: quality 50 gives 51 - 17.5 = 33.5, hence 34, and
    // 95 gives 51 - 33.25 = 17.75, hence 18.
    const std::pair<int, int> cases[] = {{0, 51}, {1, 51}, {50, 34}, {95, 18}, {100, 16}};
    for (const auto& [quality, factor] : cases)
        EXPECT_EQ(rateFactorForQuality(quality), factor) << quality;
}

// The output name is a parameter here because its ending selects the container, and with it the
// -f, -movflags and -tag:v arguments.
EncodeRequest request(VideoCodec codec, RateMode mode, const std::string& output) {
    EncodeRequest result = request(mode);
    result.codec = codec;
    result.output = output;
    return result;
}

const std::vector<std::string> kH264{"-c:v", "libx264", "-pix_fmt", "yuv420p"};
// libx265 prints its own log lines, which ffmpeg's -loglevel does not govern, so it needs a level
// of its own.
const std::vector<std::string> kHevc{"-c:v",    "libx265",      "-pix_fmt",
                                     "yuv420p", "-x265-params", "log-level=error"};
const std::vector<std::string> kAac{"-c:a", "aac", "-b:a", "64k", "-ar", "44100", "-ac", "2"};

// The buffer is two seconds of the target, 2 * 690000 = 1380000, against five for WMV, and it
// stays at that size when the peak is 1035000. No -minrate is expected for these codecs, even in
// the constant bitrate modes.
TEST(FfmpegArgumentsTest, H264AndHevcModesKeepATwoSecondBuffer) {
    struct Case {
        VideoCodec codec;
        RateMode mode;
        std::string output;
        std::vector<std::string> video;
        std::vector<std::string> container;
        bool twoPass;
    };
    const std::vector<std::string> cbr{"-b:v",   "690000",   "-maxrate",
                                       "690000", "-bufsize", "1380000"};
    const std::vector<std::string> mp4{"-f", "mp4", "-movflags", "+faststart"};
    // The endings also matter: .m4v counts as MP4, and .MKV in capitals still means Matroska. The
    // hvc1 tag, which Apple's players need for HEVC, is expected in MP4 only.
    const Case cases[] = {
        {VideoCodec::H264, RateMode::OnePassCbr, "out/a.mp4", joined({kH264, cbr}), mp4, false},
        {VideoCodec::H264, RateMode::TwoPassCbr, "out/a.m4v", joined({kH264, cbr}), mp4, true},
        {VideoCodec::H264, RateMode::QualityVbr, "out/a.mp4", joined({kH264, {"-crf", "18"}}), mp4,
         false},
        {VideoCodec::H264,
         RateMode::BitrateVbr,
         "out/a.mkv",
         joined({kH264, {"-b:v", "690000"}}),
         {"-f", "matroska"},
         true},
        {VideoCodec::H264, RateMode::PeakVbr, "out/a.mp4",
         joined({kH264, {"-b:v", "690000", "-maxrate", "1035000", "-bufsize", "1380000"}}), mp4,
         true},
        {VideoCodec::Hevc, RateMode::OnePassCbr, "out/a.mp4", joined({kHevc, cbr}),
         joined({mp4, {"-tag:v", "hvc1"}}), false},
        {VideoCodec::Hevc,
         RateMode::BitrateVbr,
         "out/a.MKV",
         joined({kHevc, {"-b:v", "690000"}}),
         {"-f", "matroska"},
         true},
    };
    for (const Case& c : cases) {
        const auto passes = buildFfmpegPasses(request(c.codec, c.mode, c.output), kInput, "/t/p");
        const auto common = joined({kHead, c.video, kAac});
        // The last run carries the real container and output; in a one-pass case it is also the
        // only run, and the pass arguments drop out as an empty part.
        const auto last =
            joined({common,
                    c.twoPass ? std::vector<std::string>{"-pass", "2", "-passlogfile", "/t/p"}
                              : std::vector<std::string>{},
                    c.container,
                    {"file:" + c.output}});
        ASSERT_EQ(passes.size(), c.twoPass ? 2u : 1u) << c.output;
        EXPECT_THAT(passes.back(), ElementsAreArray(last));
        if (c.twoPass) {
            // container[1] is the format name, as each container list starts with "-f". The first
            // pass takes just that name: +faststart and the hvc1 tag concern a finished file, and
            // this one is discarded.
            EXPECT_THAT(passes[0], ElementsAreArray(joined({common,
                                                            {"-pass", "1", "-passlogfile", "/t/p",
                                                             "-f", c.container[1], "/dev/null"}})));
        }
    }
}

// Copied streams are not encoded, so no rate, codec setting or filter may appear. Here -fflags
// +genpts stands before -i because it acts on the input, filling in missing presentation times,
// while make_zero shifts the output's timestamps to start at zero.
TEST(FfmpegArgumentsTest, CopyTakesTheStreamsAsTheyAreInOneRun) {
    const std::vector<std::string> copyHead{"ffmpeg",
                                            "-nostdin",
                                            "-hide_banner",
                                            "-loglevel",
                                            "warning",
                                            "-nostats",
                                            "-progress",
                                            "pipe:1",
                                            "-y",
                                            "-fflags",
                                            "+genpts",
                                            "-i",
                                            "file:rec/a.m2p",
                                            "-map",
                                            "0:v:0",
                                            "-map",
                                            "0:a:0?",
                                            "-c",
                                            "copy",
                                            "-avoid_negative_ts",
                                            "make_zero"};
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"out/a.mkv", {"-f", "matroska"}},
        {"out/a.mp4", {"-f", "mp4", "-movflags", "+faststart"}},
    };
    for (const auto& [output, container] : cases)
        for (const RateMode mode : {RateMode::OnePassCbr, RateMode::PeakVbr}) {
            const auto passes =
                buildFfmpegPasses(request(VideoCodec::Copy, mode, output), kInput, "/t/p");
            ASSERT_EQ(passes.size(), 1u) << output;
            EXPECT_THAT(passes[0],
                        ElementsAreArray(joined({copyHead, container, {"file:" + output}})));
        }
}

TEST(FfmpegArgumentsTest, FiltersInTheOrderDeinterlaceCropScale) {
    struct Case {
        std::optional<Clip> clip;
        std::optional<FrameSize> size;
        bool deinterlace;
        std::string filters;
    };
    // Clip holds left, top, right and bottom. Sizes are rounded down to even numbers while the
    // offsets stay as given: clip 1, 2, 2, 3 leaves 720 - 1 - 2 = 717 by 480 - 2 - 3 = 475, hence
    // crop=716:474:1:2. Likewise 641x361 scales to 640x360. The last case leaves 2x2, the smallest
    // frame accepted.
    const Case cases[] = {
        {{}, {}, false, ""},
        {{}, {}, true, "bwdif=mode=send_frame"},
        {Clip{8, 0, 8, 0}, {}, false, "crop=704:480:8:0"},
        {Clip{1, 2, 2, 3}, {}, false, "crop=716:474:1:2"},
        {{}, FrameSize{641, 361}, false, "scale=640:360"},
        {Clip{8, 8, 8, 8}, FrameSize{320, 240}, true,
         "bwdif=mode=send_frame,crop=704:464:8:8,scale=320:240"},
        {Clip{0, 0, 718, 478}, {}, false, "crop=2:2:0:0"},
    };
    for (const Case& c : cases) {
        EncodeRequest given = request(RateMode::OnePassCbr);
        given.clip = c.clip;
        given.size = c.size;
        given.deinterlace = c.deinterlace;
        EXPECT_EQ(videoFilters(given, kInput), c.filters);
    }
    // The loop checks only the string; this shows that it reaches the command behind -vf.
    EncodeRequest filtered = request(RateMode::OnePassCbr);
    filtered.deinterlace = true;
    EXPECT_THAT(buildFfmpegPasses(filtered, kInput, "p")[0],
                ::testing::IsSupersetOf({"-vf", "bwdif=mode=send_frame"}));
}

TEST(FfmpegArgumentsTest, RefusesAClipOrSizeThatLeavesNoFrame) {
    struct Case {
        std::optional<Clip> clip;
        std::optional<FrameSize> size;
        std::string message;
    };
    // A clip is refused when less than 2 pixels remain in either direction. Right 719 leaves 1
    // column and bottom 479 leaves 1 line, both 0 after rounding to even; 801 + 3 exceeds the
    // width altogether. Only the first case spells out the message with its numbers.
    const Case cases[] = {
        {Clip{360, 0, 360, 0}, {}, "-v_clip 360 0 360 0 reaches beyond the 720x480 frame"},
        {Clip{0, 0, 719, 0}, {}, "reaches beyond"},
        {Clip{0, 241, 0, 239}, {}, "reaches beyond"},
        {Clip{0, 0, 0, 479}, {}, "reaches beyond"},
        {Clip{801, 0, 3, 0}, {}, "reaches beyond"},
        {{}, FrameSize{1, 480}, "at least 2"},
    };
    for (const Case& c : cases) {
        EncodeRequest given = request(RateMode::OnePassCbr);
        given.clip = c.clip;
        given.size = c.size;
        try {
            (void)buildFfmpegPasses(given, kInput, "p");
            // Reached only when nothing was thrown. It records the failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const EncoderError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
            EXPECT_EQ(error.exitCode(), static_cast<int>(ExitCode::BadCommandLine));
        }
    }
}

// No shell quoting is expected: spaces, quotes and the semicolon stay as they are inside a single
// argument. The "file:" prefix keeps a leading "-" from looking like an option and "c:" from being
// taken for a protocol.
TEST(FfmpegArgumentsTest, PathsStayOneArgumentEach) {
    EncodeRequest given = request(RateMode::OnePassCbr);
    given.input = "-rec/a b;rm x.m2p";
    given.output = "out/c:d \"e\".wmv";
    const auto pass = buildFfmpegPasses(given, kInput, "p")[0];
    EXPECT_THAT(pass, ::testing::Contains("file:-rec/a b;rm x.m2p"));
    EXPECT_EQ(pass.back(), "file:out/c:d \"e\".wmv");
}

// A URL in the input information replaces the request's input and goes in without a further
// "file:" prefix, since it already names its protocol. The optional fourth argument replaces only
// the path written to.
TEST(FfmpegArgumentsTest, ReadsTheRecordingsUrlAndWritesTheTemporaryFile) {
    InputInfo input = kInput;
    input.url = "concat:file:rec/a.m2p|file:rec/a_1.m2p";
    const auto pass =
        buildFfmpegPasses(request(RateMode::OnePassCbr), input, "p", "/proc/self/fd/5")[0];
    EXPECT_THAT(pass, ::testing::Contains("concat:file:rec/a.m2p|file:rec/a_1.m2p"));
    EXPECT_THAT(pass, ::testing::Not(::testing::Contains("file:rec/a.m2p")));
    EXPECT_EQ(pass.back(), "file:/proc/self/fd/5");
    // The container still follows the output's name.
    EXPECT_THAT(pass, ::testing::IsSupersetOf({"-f", "asf"}));
}

// Interlaced frames stay interlaced for H.264 and HEVC unless deinterlacing is asked for.
TEST(FfmpegArgumentsTest, InterlacedFramesKeepTheirFieldsUnlessDeinterlaced) {
    struct Case {
        VideoCodec codec;
        FieldOrder order;
        bool deinterlace;
        std::vector<std::string> expected;  // what the pass holds
        std::vector<std::string> absent;    // what it must not
    };
    const std::vector<std::string> mbaff{"-flags", "+ildct+ilme"};
    // H.264 needs both the interlaced coding flags and the field order, HEVC the field order
    // alone. Deinterlacing removes both, since the frames are then progressive. Progressive input
    // and WMV get neither.
    const Case cases[] = {
        {VideoCodec::H264,
         FieldOrder::TopFirst,
         false,
         {"-flags", "+ildct+ilme", "-field_order", "tt"},
         {"-vf"}},
        {VideoCodec::H264, FieldOrder::BottomFirst, false, {"-field_order", "bb"}, {"-vf"}},
        {VideoCodec::Hevc, FieldOrder::TopFirst, false, {"-field_order", "tt"}, {"+ildct+ilme"}},
        {VideoCodec::H264,
         FieldOrder::TopFirst,
         true,
         {"-vf", "bwdif=mode=send_frame"},
         {"-field_order", "+ildct+ilme"}},
        {VideoCodec::H264, FieldOrder::Progressive, false, {}, {"-field_order", "+ildct+ilme"}},
        {VideoCodec::Wmv, FieldOrder::TopFirst, false, {}, {"-field_order", "+ildct+ilme"}},
    };
    for (const Case& c : cases) {
        EncodeRequest given = request(RateMode::OnePassCbr);
        given.codec = c.codec;
        given.output = "out/a.mp4";
        given.deinterlace = c.deinterlace;
        InputInfo input = kInput;
        input.fieldOrder = c.order;
        const auto pass = buildFfmpegPasses(given, input, "p")[0];
        // IsSupersetOf ignores order and adjacency, so an option and its value are only shown to
        // be both present. An empty expected list matches any pass, leaving those cases to the
        // absent words.
        EXPECT_THAT(pass, ::testing::IsSupersetOf(c.expected)) << static_cast<int>(c.codec);
        for (const std::string& word : c.absent)
            EXPECT_THAT(pass, ::testing::Not(::testing::Contains(word))) << word;
    }
    EncodeRequest scaled = request(RateMode::OnePassCbr);
    scaled.codec = VideoCodec::H264;
    scaled.size = FrameSize{360, 240};
    InputInfo interlaced = kInput;
    interlaced.fieldOrder = FieldOrder::TopFirst;
    // interl=1 makes the scaler treat the two fields separately; scaled as one picture, lines from
    // different moments would blend.
    EXPECT_EQ(videoFilters(scaled, interlaced), "scale=360:240:interl=1");
}

// The usual optional map gives the first audio track and a second map of the same stream gives the
// other. The pan filters then take channel c0 for the first and c1 for the second, each already
// mono, so -ac must not appear. Each name is given both as title and as handler_name, the field
// MP4 keeps a track name in. Only the first track is marked as default.
TEST(FfmpegArgumentsTest, DualChannelAudioBecomesTwoNamedMonoTracksInMp4AndMatroska) {
    InputInfo dual = kInput;
    dual.dualChannelAudio = true;
    const std::vector<std::string> tracks{"-map",
                                          "0:v:0",
                                          "-map",
                                          "0:a:0?",
                                          "-map",
                                          "0:a:0",
                                          "-c:a",
                                          "aac",
                                          "-b:a",
                                          "64k",
                                          "-ar",
                                          "44100",
                                          "-filter:a:0",
                                          "pan=mono|c0=c0",
                                          "-filter:a:1",
                                          "pan=mono|c0=c1",
                                          "-metadata:s:a:0",
                                          "title=主音声",
                                          "-metadata:s:a:0",
                                          "handler_name=主音声",
                                          "-metadata:s:a:1",
                                          "title=副音声",
                                          "-metadata:s:a:1",
                                          "handler_name=副音声",
                                          "-disposition:a:0",
                                          "default",
                                          "-disposition:a:1",
                                          "0"};
    for (const char* output : {"out/a.mp4", "out/a.mkv"}) {
        EncodeRequest given = request(RateMode::OnePassCbr);
        given.codec = VideoCodec::H264;
        given.output = output;
        const auto pass = buildFfmpegPasses(given, dual, "p")[0];
        // Repeated words need as many matches, so the three "-map" entries demand three in the
        // command.
        EXPECT_THAT(pass, ::testing::IsSupersetOf(tracks)) << output;
        EXPECT_THAT(pass, ::testing::Not(::testing::Contains("-ac"))) << output;
        // A stereo input keeps its one track.
        EXPECT_THAT(buildFfmpegPasses(given, kInput, "p")[0],
                    ::testing::Not(::testing::Contains("-filter:a:0")));
    }
    // WMV and Copy keep a single track even for a dual-channel input. Contains compares whole
    // arguments, so the usual "0:a:0?" does not count as "0:a:0".
    for (const VideoCodec codec : {VideoCodec::Wmv, VideoCodec::Copy}) {
        EncodeRequest given = request(RateMode::OnePassCbr);
        given.codec = codec;
        given.output = "out/a.mkv";
        const auto pass = buildFfmpegPasses(given, dual, "p")[0];
        EXPECT_THAT(pass, ::testing::Not(::testing::Contains("0:a:0")));
        EXPECT_THAT(pass, ::testing::Not(::testing::Contains("-filter:a:0")));
    }
}

// Two passes are needed to tell the runs apart: the first writes to /dev/null, where tags would be
// lost, so only the second carries them.
TEST(FfmpegArgumentsTest, TagsGoIntoTheOutputRunOnly) {
    InputInfo tagged = kInput;
    // The values are matched to the fields by position, so a change in the order of RecordingTags
    // must be followed here.
    tagged.tags =
        RecordingTags{"題名",       "局",           "TV 8",    "山田",
                      "2005-03-08", "2005/3/8(火)", "21時0分", "2005-03-08T21:00:00+09:00"};
    EncodeRequest given = request(RateMode::TwoPassCbr);
    given.codec = VideoCodec::H264;
    given.output = "out/a.mkv";
    const auto passes = buildFfmpegPasses(given, tagged, "p");
    EXPECT_THAT(passes[0], ::testing::Not(::testing::Contains("-metadata")));
    EXPECT_THAT(passes[1], ::testing::IsSupersetOf({"title=題名", "STATION=局"}));
    EXPECT_EQ(passes[1].back(), "file:out/a.mkv");
}

}  // namespace
}  // namespace tolvane::cscript
