// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "tools/cscript/encode_request.h"

namespace tolvane::cscript {

// Reads the encoder script's command line: arguments[0] is the script path, which must end in
// "wmcmd.vbs", then the options in any order; a repeated -a_setting replaces the earlier one.
// Throws EncoderError(BadCommandLine) naming the first fault: an unknown or repeated option, a
// missing or malformed value, a missing -input or -output, a rate mode without its bitrate or
// quality, or -v_codec COPY with a clip, a size or deinterlacing. A copy needs no rate mode and
// lists the rate and audio options given in EncodeRequest::ignored.
[[nodiscard]] EncodeRequest parseCommandLine(const std::vector<std::string>& arguments);

}  // namespace tolvane::cscript
