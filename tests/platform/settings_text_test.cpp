// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/settings_text.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/file_system.h"
#include "tests/support/temp_dir.h"

namespace tolvane {
namespace {

// Covers settings kept as plain lines of text, found by their index. SettingsLines turns the bytes
// of a file into UTF-8 values, encodeSettingsLines goes the other way, and writeSettingsFile puts
// the result on disk. This helper unpacks the parsed lines into a vector so that they can be
// compared whole.
std::vector<std::string> linesOf(const SettingsLines& lines) {
    std::vector<std::string> values;
    for (std::size_t i = 0; i < lines.size(); ++i) values.push_back(lines.at(i));
    return values;
}

TEST(SettingsLines, SplitsAtLineFeeds) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // A final line feed opens no further line, but an unterminated last line counts. Carriage
    // returns vanish even inside a line: "a\rb" gives "ab". Bytes are read as CP932 unless the
    // UTF-8 mark leads them, and the mark is not part of the first value.
    const Case cases[] = {
        {"", {}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r\n", {"ab"}},
        {"\r\n\r\nc\r\n", {"", "", "c"}},
        {"\x83\x5C\x94\xD4\r\n", {"ソ番"}},
        {"\xEF\xBB\xBF/home/caf\xC3\xA9/\r\nx\r\n", {"/home/café/", "x"}},
        {"\xEF\xBB\xBF", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(linesOf(SettingsLines(c.bytes)), c.lines) << c.bytes;
}

TEST(SettingsLines, BeyondTheEndReadsEmpty) {
    const SettingsLines lines("one\r\n");
    EXPECT_EQ(lines.at(0), "one");
    EXPECT_EQ(lines.at(1), "");
    EXPECT_EQ(lines.at(100), "");
}

TEST(SettingsLines, AnIntegerLineThatIsNoneNamesTheFileAndTheLine) {
    const SettingsLines lines("7\r\n-2\r\nabc\r\n");
    EXPECT_EQ(lines.integerAt(1, "/conf/pelmo.env"), -2);
    try {
        (void)lines.integerAt(2, "/conf/pelmo.env");
        ADD_FAILURE() << "no conversion error";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "/conf/pelmo.env の 3 行目: 'abc' は整数ではありません");
        EXPECT_EQ(error.text(), "abc");
    }
}

TEST(SettingsLines, EncodesCp932WhenEveryLineFits) {
    // An empty value still gets its line end, which keeps later values at their index; no values
    // at all give no bytes.
    EXPECT_EQ(encodeSettingsLines({"/rec/", "ソ", ""}), "/rec/\r\n\x83\x5C\r\n\r\n");
    EXPECT_EQ(encodeSettingsLines({}), "");
}

TEST(SettingsLines, EncodesUtf8BehindMarkWhenOneLineDoesNot) {
    // é has no CP932 code, so the whole file changes encoding, including ソ, which would have
    // fitted.
    const std::vector<std::string> values = {"ソ", "/home/café/", "12"};
    const std::string bytes = encodeSettingsLines(values);
    EXPECT_EQ(bytes,
              "\xEF\xBB\xBF"
              "ソ\r\n/home/café/\r\n12\r\n");
    EXPECT_EQ(linesOf(SettingsLines(bytes)), values);
}

TEST(SettingsLines, AValueWithALineBreakIsRefusedAndTheOldFileStays) {
    const test::TempDir dir;
    const std::string path = dir.write("pelmo.env", "old\r\n");
    const PosixFileSystem files;
    for (const char* value : {"/a\nb/", "/a\rb/", "\r\n"}) {
        try {
            writeSettingsFile(files, path, {"first", value});
            ADD_FAILURE() << "written: " << value;
        } catch (const IoError& error) {
            EXPECT_EQ(error.path(), path);
            EXPECT_NE(std::string(error.what()).find("2 行目の値に改行が含まれています"),
                      std::string::npos)
                << error.what();
        }
        EXPECT_EQ(files.readWholeFile(path), "old\r\n");
    }
    writeSettingsFile(files, path, {"first", "second"});
    EXPECT_EQ(files.readWholeFile(path), "first\r\nsecond\r\n");
}

}  // namespace
}  // namespace tolvane
