// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/make_samples/plain_byte_source.h"

#include <cstddef>

namespace tolvane {

namespace {
// Builds filler of an exact size by repeating one line of text that names the duration.
constexpr std::size_t kBytesPerSecond = 100 * 1024;
}

SampleStream PlainByteSource::make(unsigned seconds) {
    const std::string line = "Tolvane sample recording, " + std::to_string(seconds) + " s\n";
    const std::size_t size = seconds * kBytesPerSecond;
    std::string bytes;
    // The loop below overshoots by less than one line, so this capacity is enough for it.
    bytes.reserve(size + line.size());
    while (bytes.size() < size) bytes += line;
    // Trims the overshoot: 3 seconds give exactly 307,200 bytes.
    bytes.resize(size);
    return {bytes, false};
}

std::string PlainByteSource::description() const {
    return "ffmpeg not found on PATH: segments hold plain bytes, not MPEG-2 streams";
}

}  // namespace tolvane
