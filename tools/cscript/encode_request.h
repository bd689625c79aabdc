// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::cscript {

// The video rate-control modes of the encoder's command line, by their numbers.
enum class RateMode { OnePassCbr = 0, TwoPassCbr = 1, QualityVbr = 2, BitrateVbr = 3, PeakVbr = 4 };

// What the video becomes: Windows Media (the default), H.264 or HEVC with AAC audio, or the
// input's own streams copied unchanged into a new container.
enum class VideoCodec { Wmv, H264, Hevc, Copy };

struct AudioSetting {
    int kilobitsPerSecond = 64;
    int sampleRate = 44100;
    int channels = 2;
};

// Pixels taken away at each edge of the frame.
struct Clip {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct FrameSize {
    int width = 0;
    int height = 0;
};

// One encoding as the command line asks for it, values already checked for form.
struct EncodeRequest {
    std::string input;
    std::string output;
    AudioSetting audio;
    std::optional<Clip> clip;
    std::optional<FrameSize> size;
    bool deinterlace = false;
    RateMode mode = RateMode::OnePassCbr;
    std::optional<std::int64_t> bitrate;  // bits per second
    std::optional<int> quality;           // 0..100
    VideoCodec codec = VideoCodec::Wmv;
    std::vector<std::string> ignored;  // options given that play no part, as given
};

}  // namespace tolvane::cscript
