// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/about_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

// Checks the text of the about box and the two helpers that find version strings for it. aboutText
// takes the Qt version, the ffmpeg path and the ffmpeg version as plain values, so the expected
// lines are fixed here, while the ICU version is asked of the loaded library.
TEST(AboutTextTest, NamesTheProgramItsLicenceAndWhatItRunsWith) {
    const std::string text = aboutText({"6.4.2", "/usr/bin/ffmpeg", "5.1.6-0+deb12u1"});
    for (const std::string& part : std::vector<std::string>{
             "Tolvane " TOLVANE_VERSION "\n", "ライセンス: MIT", "ホームページ: https://",
             "Qt 6.4.2\n", "ICU " + loadedIcuVersion() + "\n",
             "ffmpeg 5.1.6-0+deb12u1 (/usr/bin/ffmpeg)"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " not in " << text;
    }
}

TEST(AboutTextTest, SaysWhenFfmpegIsMissingOrGaveNoVersion) {
    EXPECT_NE(aboutText({"6.4.2", "", ""}).find("ffmpeg: PATH に見つかりません"),
              std::string::npos);
    // A known path with an empty version still shows the path; only the empty path above reads as
    // not found.
    EXPECT_NE(aboutText({"6.4.2", "/opt/ffmpeg", ""}).find("ffmpeg 版は不明 (/opt/ffmpeg)"),
              std::string::npos);
}

TEST(AboutTextTest, LoadedIcuVersionIsDottedNumbers) {
    const std::string version = loadedIcuVersion();
    // Stops the test on an empty string, which the next check would let through, since it finds no
    // wrong character there.
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
}

TEST(AboutTextTest, FfmpegVersionIsTakenFromTheFirstLineOnly) {
    const struct {
        const char* output;
        const char* version;
    } cases[] = {
        {"ffmpeg version 5.1.6-0+deb12u1 Copyright (c) 2000-2024 the FFmpeg developers\nbuilt",
         "5.1.6-0+deb12u1"},
        {"ffmpeg version n7.0\n", "n7.0"},
        {"ffmpeg version 6.1", "6.1"},
        {"ffprobe version 5.1.6\n", ""},
        {"usage: ffmpeg\nffmpeg version 5.1\n", ""},
        {"", ""},
    };
    // The version ends at a space, a line feed or the end of the output. In the fifth case a
    // proper version line comes second, so the result is empty.
    for (const auto& c : cases) EXPECT_EQ(ffmpegVersion(c.output), c.version) << c.output;
}

}  // namespace
}  // namespace tolvane
