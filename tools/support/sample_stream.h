// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace tolvane {

// The shape of a made sample: a moving test picture at 29.97 frames/s with a 440 Hz tone at
// 48 kHz, as MPEG-2 video and MPEG audio in an MPEG-2 program stream like the recorder's.
struct SampleStreamFormat {
    unsigned seconds = 1;
    int width = 320;
    int height = 240;
    std::string videoBitrate;  // ffmpeg's rate value ("2000k"); empty: ffmpeg's default
    std::string audioBitrate;  // likewise
    int channels = 1;          // the tone is mono unless more are asked for
};

// The ffmpeg command that writes such a stream to outputPath, replacing any file there, with
// bit-exact output so the same format always gives the same bytes.
[[nodiscard]] std::vector<std::string> sampleStreamCommand(const SampleStreamFormat& format,
                                                           const std::string& outputPath);

}  // namespace tolvane
