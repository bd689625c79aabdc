// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/recording_columns.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tolvane {
namespace {

// Checks the texts that the listing shows for a recording and the names derived from its title and
// index file name. Column texts come from table cases that each alter one common record and name
// the column to look at. The later tests cover headings, editable columns, and the way from a
// title through its file-name-safe form to an export name of limited length, along with the data
// file's path.
struct ColumnCase {
    const char* what;
    std::function<void(IndexRecord&)> change;
    int column;
    std::string expected;
};

// Channel number and input kind keep their defaults, which is why the unchanged record reads "TV
// 0".
IndexRecord monday7March2005() {
    IndexRecord r;
    r.StartYear = 2005;
    r.StartMonth = 3;
    r.StartDayOfWeek = 1;
    r.StartDay = 7;
    r.StartHour = 21;
    r.StartMinute = 5;
    r.DurationSeconds = 3725;
    return r;
}

TEST(RecordingColumnsTest, ColumnTextsFromRecord) {
    // Durations are split into minutes and seconds without hours: 3725 is 62 * 60 + 5, and 65535
    // is 1092 * 60 + 15. Sizes are divided by 1048576 and truncated toward zero, so 734003200
    // gives 700, and one byte beyond -3 MB still gives -3. Days of the week run from 0, Sunday, to
    // 6; a value from the file beyond that must give "?" and not index past the names.
    const ColumnCase cases[] = {
        {"date", [](IndexRecord&) {}, column::Date, "2005/3/7(月)"},
        {"start", [](IndexRecord&) {}, column::StartTime, "21時5分"},
        {"duration", [](IndexRecord&) {}, column::Duration, "62分5秒"},
        {"zero duration", [](IndexRecord& r) { r.DurationSeconds = 0; }, column::Duration,
         "0分0秒"},
        {"max duration", [](IndexRecord& r) { r.DurationSeconds = 65535; }, column::Duration,
         "1092分15秒"},
        {"below 1 MiB", [](IndexRecord& r) { r.SizeBytes = 1048575; }, column::Size, "0 MB"},
        {"megabytes", [](IndexRecord& r) { r.SizeBytes = 734003200; }, column::Size, "700 MB"},
        {"negative, truncated toward zero", [](IndexRecord& r) { r.SizeBytes = -3 * 1048576 - 1; },
         column::Size, "-3 MB"},
        {"negative below 1 MiB", [](IndexRecord& r) { r.SizeBytes = -1; }, column::Size, "0 MB"},
        {"tuner channel 0", [](IndexRecord&) {}, column::Channel, "TV 0"},
        {"tuner channel", [](IndexRecord& r) { r.ChannelNumber = 65535; }, column::Channel,
         "TV 65535"},
        {"line input",
         [](IndexRecord& r) {
             r.InputKind = 2;
             // The channel number is set to show that it is left out for a line input; the text
             // ends with the space.
             r.ChannelNumber = 4;
         },
         column::Channel, "Line "},
        {"day of week 7", [](IndexRecord& r) { r.StartDayOfWeek = 7; }, column::Date,
         "2005/3/7(?)"},
        {"day of week 65535", [](IndexRecord& r) { r.StartDayOfWeek = 65535; }, column::Date,
         "2005/3/7(?)"},
        {"sunday", [](IndexRecord& r) { r.StartDayOfWeek = 0; }, column::Date, "2005/3/7(日)"},
        {"saturday", [](IndexRecord& r) { r.StartDayOfWeek = 6; }, column::Date, "2005/3/7(土)"},
        {"station", [](IndexRecord& r) { r.StationName = "ＮＨＫ"; }, column::Station, "ＮＨＫ"},
        {"title unchanged", [](IndexRecord& r) { r.ProgrammeTitle = "a/b:c"; }, column::Title,
         "a/b:c"},
        {"user", [](IndexRecord& r) { r.UserName = "花子"; }, column::User, "花子"},
    };
    for (const auto& c : cases) {
        // A fresh record for each case keeps one case's change out of the next.
        IndexRecord record = monday7March2005();
        c.change(record);
        EXPECT_EQ(recordColumnText(record, c.column), c.expected) << c.what;
    }
}

TEST(RecordingColumnsTest, Headings) {
    const char* expected[] = {"",
                              "チャンネル",
                              "放送局名",
                              "番組名",
                              "日付",
                              "開始時刻",
                              "録画時間",
                              "サイズ",
                              "録画ユーザ名",
                              "エクスポートファイル名",
                              "インデックスファイル名",
                              "データファイル名",
                              ""};
    // Compared without sort markers, which the sort adds. The first and last columns, the mark and
    // the filler, have no heading text.
    for (int col = 0; col < 13; ++col) EXPECT_EQ(columnHeading(col), expected[col]) << col;
}

TEST(RecordingColumnsTest, FileNameSafeForm) {
    const struct {
        std::string title;
        std::string safe;
    } cases[] = {
        {"a/b:c", "a_b_c"},
        {"\\/:*?\"<>|", "_________"},
        {"tab\there\x01\x1f end", "tab_here__ end"},
        {"ソ表能", "ソ表能"},  // CP932 trail byte 0x5C in each
        {"", ""},
        {"~!#$%&'()+,;=@[]^`{}", "~!#$%&'()+,;=@[]^`{}"},
        {"\x7f", "\x7f"},
    };
    for (const auto& c : cases) EXPECT_EQ(fileNameSafe(c.title), c.safe) << c.title;
}

const std::string kCp932Name = [] {
    std::string name;
    // Each round adds one two-byte character, 32 bytes in all. The second byte, 0x5E, is also an
    // ASCII character, so the pairs have to be stepped through from the start to find a boundary.
    for (int i = 0; i < 16; ++i) name += "\x98\x5E";
    return name;
}();

// Deletion and export act on the two path cells, so they are never edited in place.
TEST(RecordingColumnsTest, EveryCellButTheMarkAndThePathsCanBeEdited) {
    // Columns -1 to 13: none, the mark, Channel to User, the export name, the two paths, the
    // filler, none.
    const bool editable[] = {false, false, true, true,  true,  true, true, true,
                             true,  true,  true, false, false, true, false};
    // The range goes one column beyond each end, so the table index is shifted by one.
    for (int col = -1; col <= 13; ++col) {
        EXPECT_EQ(isEditableColumn(col), editable[col + 1]) << col;
    }
    EXPECT_TRUE(isEditableColumn(column::ExportName));
    EXPECT_FALSE(isEditableColumn(column::IndexPath));
    EXPECT_FALSE(isEditableColumn(column::DataPath));
}

// The names use the first 15 characters of the index file name, whatever they are. For
// "200503072105001.svi" that happens to drop the extension; "abc.svi" is shorter and stays whole,
// extension included. Characters are counted, not bytes: the Japanese name has 15 of them before
// ".svi".
TEST(RecordingColumnsTest, NamesFromIndexFileName) {
    const struct {
        std::string title;
        std::string name;
        std::string exportName;
        std::string dataPath;
    } cases[] = {
        {"a/b:c", "200503072105001.svi", "a_b_c_200503072105001",
         "/rec/200503072105001/200503072105001.m2p"},
        {"", "abc.svi", "_abc.svi", "/rec/abc.svi/abc.svi.m2p"},
        {"ソ", "ニュース番組第一回目の放送です.svi", "ソ_ニュース番組第一回目の放送です",
         "/rec/ニュース番組第一回目の放送です/ニュース番組第一回目の放送です.m2p"},
        // 16 CP932 double-byte characters (not UTF-8): 15 of them, 30 bytes, name the folder.
        {"t", kCp932Name + ".svi", "t_" + kCp932Name.substr(0, 30),
         "/rec/" + kCp932Name.substr(0, 30) + "/" + kCp932Name.substr(0, 30) + ".m2p"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exportName(c.title, c.name), c.exportName);
        EXPECT_EQ(dataFilePath("/rec/", c.name), c.dataPath);
    }
    // An empty folder gives a relative path, with no slash put in front.
    EXPECT_EQ(dataFilePath("", "abc.svi"), "abc.svi/abc.svi.m2p");
}

// A name holds 255 bytes with ".m2p" or the encoder's extension: the title part is cut at a
// character boundary and the index name's part stays whole.
TEST(RecordingColumnsTest, LongTitlesAreCutSoTheExportNameFits) {
    // The suffix takes 16 bytes and the extension 4, which leaves 255 - 20 = 235 for the title.
    // Hence 235 letters stay and the 236th is cut. The Japanese title has 3 bytes per character,
    // so its cut falls back to 234.
    const std::string suffix = "_200501010000001";
    std::string japanese;
    for (int i = 0; i < 80; ++i) japanese += "長";  // 240 bytes
    const struct {
        std::string title;
        std::string expectedTitlePart;
    } cases[] = {
        {std::string(235, 'a'), std::string(235, 'a')},
        {std::string(236, 'a'), std::string(235, 'a')},
        {std::string(300, '/'), std::string(235, '_')},
        {japanese, japanese.substr(0, 234)},  // 78 characters; a 79th would need 237 bytes
    };
    for (const auto& c : cases) {
        const std::string name = exportName(c.title, "200501010000001.svi");
        EXPECT_EQ(name, c.expectedTitlePart + suffix) << c.title.size();
        // The 4 stands for the extension, ".m2p" or one of the same length, that is added later.
        EXPECT_LE(name.size() + 4, 255U);
    }
}

}  // namespace
}  // namespace tolvane
