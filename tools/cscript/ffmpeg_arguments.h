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
// unchanged and starts them at time 0. They read input.url (else the request's input file) and
// write writtenPath (else the request's output), in the container that the output's ending
// chooses, with the recording's tags where the input has them. Interlaced frames stay
// interlaced for H.264 and HEVC unless deinterlacing is asked for; dual-channel audio becomes
// two mono tracks in MP4 and Matroska. The input's size is read only for a clip. Throws
// EncoderError(BadCommandLine) when the clip leaves less than 2 x 2 pixels.
[[nodiscard]] std::vector<FfmpegPass> buildFfmpegPasses(const EncodeRequest& request,
                                                        const InputInfo& input,
                                                        const std::string& passLogPrefix,
                                                        const std::string& writtenPath = {});

// The filter chain: deinterlace (bwdif), crop, scale, each when asked; empty when none is.
[[nodiscard]] std::string videoFilters(const EncodeRequest& request, const InputInfo& input);

}  // namespace tolvane::cscript
