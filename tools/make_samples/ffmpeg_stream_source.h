// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include "tools/make_samples/stream_source.h"

namespace tolvane {

// Encodes a test picture with a tone as an MPEG-2 program stream by running ffmpeg.
class FfmpegStreamSource final : public StreamSource {
public:
    [[nodiscard]] SampleStream make(unsigned seconds) override;
    [[nodiscard]] std::string description() const override;

    // True when ffmpeg can be found on PATH.
    [[nodiscard]] static bool available();
};

}  // namespace tolvane
