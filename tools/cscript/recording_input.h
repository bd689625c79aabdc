// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolvane::cscript {

// The recording that -input names, as the ffmpeg runs read it.
struct RecordingInput {
    std::string folder;                 // the recording's folder; empty for a lone file
    std::vector<std::string> segments;  // in the order the export joins them
    std::int64_t bytes = 0;             // all segments together
    std::string url;                    // "file:<path>", or "concat:" of the segments' URLs
};

// When input names a .m2p file (any case), the recording its folder holds: every .m2p of that
// folder, in the order of the export's segment list, read as one stream through ffmpeg's concat
// protocol; a folder of one segment, or any other input, is read as that file alone. A segment
// whose path holds "|", which a concat URL cannot, is read through a link made in linkFolder, and
// so is every segment where their paths would make the URL too long for one argument.
// Throws EncoderError(BadInput) naming the input or a segment that is no readable file.
[[nodiscard]] RecordingInput findRecording(const std::string& input, const std::string& linkFolder);

// The size of the regular file at path. Throws EncoderError(BadInput) naming it.
[[nodiscard]] std::int64_t inputFileSize(const std::string& path);

// The folder part of a path ("." for a bare name), without the trailing "/".
[[nodiscard]] std::string folderOf(const std::string& path);

// The name part of a path.
[[nodiscard]] std::string nameOf(const std::string& path);

}  // namespace tolvane::cscript
