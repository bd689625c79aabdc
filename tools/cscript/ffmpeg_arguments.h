// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "tools/cscript/codec_arguments.h"
#include "tools/cscript/encode_request.h"
#include "tools/cscript/input_info.h"

namespace tolvane::cscript {

// One ffmpeg run: its argument vector, "ffmpeg" first.
using FfmpegPass = std::vector<std::string>;

// The ffmpeg runs that carry out the request on the described input: one for modes 0 and 2
// and for a copy, two (analysis, then encoding) for modes 1, 3 and 4, whose logs go to
// passLogPrefix. The encoding options are codec_arguments.h's; a copy takes both streams
// unchanged and starts them at time 0. The container follows the output's ending. The
// input's size is read only for a clip. Throws EncoderError(BadCommandLine) when the clip
// leaves less than 2 x 2 pixels.
[[nodiscard]] std::vector<FfmpegPass> buildFfmpegPasses(const EncodeRequest& request,
                                                        const InputInfo& input,
                                                        const std::string& passLogPrefix);

// The filter chain: deinterlace, crop, scale, each when asked; empty when none is.
[[nodiscard]] std::string videoFilters(const EncodeRequest& request, const InputInfo& input);

}  // namespace tolvane::cscript
