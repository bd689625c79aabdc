// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "tools/cscript/encode_request.h"
#include "tools/cscript/output_path.h"

namespace tolvane::cscript {

// The ffmpeg options that encode the video with the request's codec and rate mode; not for a
// copy. Windows Media: modes 0 and 1 hold the bitrate as minimum, target and maximum, mode 2
// encodes at a fixed quantiser, mode 3 aims at the bitrate on average, mode 4 also caps it at
// 1.5 times the bitrate; the capped modes keep a rate buffer of 5 seconds of the bitrate and a
// keyframe comes every 10 seconds. H.264 and HEVC: the same modes with a buffer of 2 seconds
// and no minimum (the encoders have none), mode 2 at a constant rate factor, 4:2:0 pictures.
[[nodiscard]] std::vector<std::string> videoEncoding(const EncodeRequest& request);

// The ffmpeg options that encode the audio as -a_setting asks: WMA for Windows Media, else AAC.
[[nodiscard]] std::vector<std::string> audioEncoding(const EncodeRequest& request);

// The ffmpeg options that turn a dual-channel input, mapped as two audio outputs, into two mono
// AAC tracks at the -a_setting bitrate and rate: the left channel "主音声", the default, and the
// right "副音声".
[[nodiscard]] std::vector<std::string> dualChannelAudio(const EncodeRequest& request);

// The ffmpeg options that keep interlaced frames interlaced: H.264 codes the fields (MBAFF) and
// both flag the field order; HEVC, which has no interlaced coding of frames, codes the woven
// frame and flags it. Empty for progressive frames and for the other codecs.
[[nodiscard]] std::vector<std::string> interlacedVideo(VideoCodec codec, bool topFieldFirst,
                                                       bool interlaced);

// The ffmpeg options that write the finished file: its format and, for MP4, the index at the
// front so that playing can start before the whole file is read, and the "hvc1" tag for HEVC,
// which Apple's players need.
[[nodiscard]] std::vector<std::string> outputOptions(VideoCodec codec, Container container);

// ffmpeg's name of the container's format.
[[nodiscard]] std::string formatName(Container container);

// The Windows Media quantiser for a quality of 0..100: round(31 - quality * 29 / 100), 2..31.
[[nodiscard]] int quantiserForQuality(int quality);

// The H.264 and HEVC rate factor for a quality of 0..100, on a straight line through 0 -> 51
// (the worst) and 95 -> 18 (visually lossless for H.264): round(51 - quality * 33 / 95), so
// 100 gives 16.
[[nodiscard]] int rateFactorForQuality(int quality);

}  // namespace tolvane::cscript
