// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/output_path.h"

#include <algorithm>
#include <initializer_list>

#include "tools/cscript/argument_text.h"

namespace tolvane::cscript {
namespace {

// Settles what an output path's ending means for a codec: one function completes the name, the
// other derives the container from it. Both compare endings without regard to case, and neither
// touches the file system.
bool endsWithOneOf(const std::string& text, std::initializer_list<const char*> ends) {
    return std::any_of(ends.begin(), ends.end(),
                       [&text](const char* end) { return endsWithIgnoringCase(text, end); });
}

}  // namespace

std::string withDefaultExtension(const std::string& output, VideoCodec codec) {
    if (codec == VideoCodec::Wmv)
        return endsWithOneOf(output, {".wmv", ".asf"}) ? output : output + ".wmv";
    if (endsWithOneOf(output, {".mp4", ".m4v", ".mkv"})) return output;
    // For example, "No.5_news" becomes "No.5_news.mkv" for a copy and "No.5_news.mp4" for H.264.
    return output + (codec == VideoCodec::Copy ? ".mkv" : ".mp4");
}

Container containerFor(VideoCodec codec, const std::string& output) {
    if (codec == VideoCodec::Wmv) return Container::Asf;
    // A copy's path needs its default ending first, since a bare name would select MP4 here.
    if (endsWithIgnoringCase(output, ".mkv")) return Container::Matroska;
    return Container::Mp4;
}

}  // namespace tolvane::cscript
