// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/settings_text.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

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

TEST(SettingsLines, EncodesCp932WhenEveryLineFits) {
    EXPECT_EQ(encodeSettingsLines({"/rec/", "ソ", ""}), "/rec/\r\n\x83\x5C\r\n\r\n");
    EXPECT_EQ(encodeSettingsLines({}), "");
}

TEST(SettingsLines, EncodesUtf8BehindMarkWhenOneLineDoesNot) {
    const std::vector<std::string> values = {"ソ", "/home/café/", "12"};
    const std::string bytes = encodeSettingsLines(values);
    EXPECT_EQ(bytes,
              "\xEF\xBB\xBF"
              "ソ\r\n/home/café/\r\n12\r\n");
    EXPECT_EQ(linesOf(SettingsLines(bytes)), values);
}

}  // namespace
}  // namespace tolvane
