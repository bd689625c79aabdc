// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/about_text.h"

#include <unicode/uversion.h>

#include <array>

namespace tolvane {

// Joins the build's version and home page constants with the facts the caller gathered; only the
// ICU version is read here, from the running process.
std::string aboutText(const AboutFacts& facts) {
    // Stays as it is when the path is empty, whatever ffmpegVersion holds.
    std::string ffmpeg = "ffmpeg: PATH に見つかりません";
    if (!facts.ffmpegPath.empty()) {
        const std::string version =
            facts.ffmpegVersion.empty() ? std::string("版は不明") : facts.ffmpegVersion;
        ffmpeg = "ffmpeg " + version + " (" + facts.ffmpegPath + ")";
    }
    return "Tolvane " TOLVANE_VERSION
           "\n"
           "録画した番組の一覧、エクスポート、削除とエンコード\n\n"
           "ライセンス: MIT\n"
           "ホームページ: " TOLVANE_HOMEPAGE
           "\n\n"
           "Qt " +
           facts.qtVersion + "\nICU " + loadedIcuVersion() + "\n" + ffmpeg;
}

std::string loadedIcuVersion() {
    UVersionInfo version;
    u_getVersion(version);
    std::array<char, U_MAX_VERSION_STRING_LENGTH> text{};
    u_versionToString(version, text.data());
    return text.data();
}

std::string ffmpegVersion(std::string_view output) {
    constexpr std::string_view kStart = "ffmpeg version ";
    if (!output.starts_with(kStart)) return {};
    output.remove_prefix(kStart.size());
    // With no blank or line end, end is npos and substr takes all the rest, so "ffmpeg version
    // 6.0" still gives "6.0".
    const std::size_t end = output.find_first_of(" \t\r\n");
    return std::string(output.substr(0, end));
}

}  // namespace tolvane
