// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// What the box "Tolvane について" tells: the program and what it runs with.
struct AboutFacts {
    std::string qtVersion;
    // The ffmpeg found on PATH, "" when there is none, and the version it gives ("" unknown).
    std::string ffmpegPath;
    std::string ffmpegVersion;
};

// The box's text: name, version, licence and home page, then one line a library or program.
[[nodiscard]] std::string aboutText(const AboutFacts& facts);

// The version of the ICU that this process runs with, such as "72.1".
[[nodiscard]] std::string loadedIcuVersion();

// The version in the first line that `ffmpeg -version` prints ("ffmpeg version 5.1.6-0+deb12u1
// Copyright ..." gives "5.1.6-0+deb12u1"); "" for any other output.
[[nodiscard]] std::string ffmpegVersion(std::string_view output);

}  // namespace tolvane
