// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "tools/cscript/encode_request.h"

namespace tolvane::cscript {

// The file formats the output can be written in.
enum class Container { Asf, Mp4, Matroska };

// The output path with the codec's default ending appended unless its name already ends in one
// that the codec can be written in (any case): ".wmv" or ".asf" for Windows Media, else ".mp4",
// ".m4v" or ".mkv"; the default is ".wmv", ".mp4" for H.264 and HEVC, ".mkv" for a copy.
// Export names are titles that may well hold dots ("No.5_..."), so any other ending counts as
// part of the name.
[[nodiscard]] std::string withDefaultExtension(const std::string& output,
                                               VideoCodec codec = VideoCodec::Wmv);

// The container the codec's output is written in: ASF for Windows Media; otherwise Matroska
// when the path ends in ".mkv" (any case), else MP4.
[[nodiscard]] Container containerFor(VideoCodec codec, const std::string& output);

}  // namespace tolvane::cscript
