// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "tools/cscript/encode_request.h"
#include "tools/cscript/input_info.h"

namespace tolvane::cscript {

// One ffmpeg run: its argument vector, "ffmpeg" first.
using FfmpegPass = std::vector<std::string>;

// The ffmpeg runs that carry out the request on the described input: one for modes 0 and 2,
// two (analysis, then encoding) for modes 1, 3 and 4, whose logs go to passLogPrefix.
// Rate control: mode 0 and 1 hold the bitrate as minimum, target and maximum; mode 2 encodes
// at the fixed quantiser round(31 - quality * 29 / 100), clamped to 2..31; mode 3 aims at the
// bitrate on average; mode 4 also caps it at 1.5 times the bitrate. The capped modes 0, 1 and
// 4 keep a rate buffer of 5 seconds of the bitrate; every mode a keyframe every 10 seconds.
// The input's size is read only for a clip. Throws EncoderError(BadCommandLine) when the
// clip leaves less than 2 x 2 pixels.
[[nodiscard]] std::vector<FfmpegPass> buildFfmpegPasses(const EncodeRequest& request,
                                                        const InputInfo& input,
                                                        const std::string& passLogPrefix);

// The quantiser that mode 2 uses for a quality of 0..100.
[[nodiscard]] int quantiserForQuality(int quality);

// The filter chain: deinterlace, crop, scale, each when asked; empty when none is.
[[nodiscard]] std::string videoFilters(const EncodeRequest& request, const InputInfo& input);

}  // namespace tolvane::cscript
