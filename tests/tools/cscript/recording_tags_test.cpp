// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/recording_tags.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/index_file_builder.h"
#include "tests/support/temp_dir.h"

namespace tolvane::cscript {
namespace {

using ::testing::ElementsAreArray;

// Checks how a recording's index data become ffmpeg's "-metadata" arguments. An index record is
// first turned into container-neutral tags by tagsOf, and tagArguments then picks and names those
// that suit the container. The last test covers readRecordingTags, which finds the index file from
// the path of the recording's folder and gives no value when there is none to read. This record
// has all texts and a full start time, and its weekday 2 is Tuesday, shown as 火.
IndexRecord record() {
    IndexRecord r;
    r.ProgrammeTitle = "連続ドラマ 春の雨 第1話";
    r.StationName = "フジテレビ";
    r.UserName = "山田花子";
    r.ChannelNumber = 8;
    r.StartYear = 2005;
    r.StartMonth = 3;
    r.StartDayOfWeek = 2;
    r.StartDay = 8;
    r.StartHour = 21;
    r.StartMinute = 5;
    return r;
}

TEST(RecordingTagsTest, TagsAsTheListShowsThemPerContainer) {
    const RecordingTags tags = tagsOf(record());
    EXPECT_EQ(tags.date, "2005-03-08");
    // The index holds local time without a zone; the tag adds +09:00 to it.
    EXPECT_EQ(tags.creationTime, "2005-03-08T21:05:00+09:00");
    const std::vector<std::string> shared{"-metadata", "title=連続ドラマ 春の雨 第1話", "-metadata",
                                          "comment=フジテレビ TV 8 2005/3/8(火) 21時5分"};
    // The lists build on each other: MP4 adds the two dates to the shared tags, and Matroska adds
    // station, channel and user to those of MP4. ASF starts again from the shared tags and takes
    // only the author, with no date.
    std::vector<std::string> mp4 = shared;
    mp4.insert(mp4.end(), {"-metadata", "date=2005-03-08", "-metadata",
                           "creation_time=2005-03-08T21:05:00+09:00"});
    std::vector<std::string> mkv = mp4;
    mkv.insert(mkv.end(), {"-metadata", "STATION=フジテレビ", "-metadata", "CHANNEL=TV 8",
                           "-metadata", "USER=山田花子"});
    std::vector<std::string> asf = shared;
    asf.insert(asf.end(), {"-metadata", "author=フジテレビ"});
    // The order of the arguments counts too, as each "-metadata" must stand right before its
    // value.
    EXPECT_THAT(tagArguments(tags, Container::Mp4), ElementsAreArray(mp4));
    EXPECT_THAT(tagArguments(tags, Container::Matroska), ElementsAreArray(mkv));
    EXPECT_THAT(tagArguments(tags, Container::Asf), ElementsAreArray(asf));
}

TEST(RecordingTagsTest, AnIndexFileWithoutADateOrTextsGivesNoSuchTags) {
    IndexRecord blank;
    // This input kind gives the channel text "Line", so one tag is still written while the empty
    // title and the unset date are left out.
    blank.InputKind = 1;
    const std::vector<std::string> options = tagArguments(tagsOf(blank), Container::Matroska);
    EXPECT_THAT(options, ::testing::Not(::testing::Contains(::testing::StartsWith("date="))));
    EXPECT_THAT(options, ::testing::Not(::testing::Contains(::testing::StartsWith("title="))));
    EXPECT_THAT(options, ::testing::Contains("CHANNEL=Line"));
}

TEST(RecordingTagsTest, FindsTheIndexFileBesideTheFolderOrNone) {
    tolvane::test::TempDir dir;
    tolvane::test::IndexFileBuilder builder;
    builder.title("ニュース").station("NHK総合").recordingFolder();
    (void)builder.writeTo(dir, "200503072105001");
    const std::optional<RecordingTags> tags = readRecordingTags(dir.file("200503072105001"));
    ASSERT_TRUE(tags);
    EXPECT_EQ(tags->title, "ニュース");
    EXPECT_EQ(tags->station, "NHK総合");
    // A longer index file name is cut to the folder's 15 characters.
    (void)builder.title("長い名前").writeTo(dir, "200503082100002 (backup)");
    // The folder's name is looked for, and "200503082100002 (backup)" matches it by its first 15
    // characters.
    const std::optional<RecordingTags> longer = readRecordingTags(dir.file("200503082100002"));
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer->title, "長い名前");
    EXPECT_FALSE(readRecordingTags(dir.file("200503090630004")));
    // A folder that bears an index file's name cannot be read as one; the result is then no tags
    // rather than an error.
    dir.makeFolder("unreadable.svi");
    EXPECT_FALSE(readRecordingTags(dir.file("unreadable")));
}

}  // namespace
}  // namespace tolvane::cscript
