// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include "tools/make_samples/stream_source.h"

namespace tolvane {

// Stands in for ffmpeg where there is none: a repeated text of about 100 KiB per second.
class PlainByteSource final : public StreamSource {
public:
    [[nodiscard]] SampleStream make(unsigned seconds) override;
    [[nodiscard]] std::string description() const override;
};

}  // namespace tolvane
