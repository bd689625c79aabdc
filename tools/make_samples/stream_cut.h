// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Returns the offsets of the pack headers (00 00 01 BA) of an MPEG program stream, found by
// walking its packs and packets, so no byte inside a payload is mistaken for one. Throws
// std::runtime_error when the bytes are not a program stream.
[[nodiscard]] std::vector<std::size_t> packStarts(std::string_view stream);

// Cuts a program stream at pack headers into pieces of about equal size, in order; joined they
// give back the stream. Throws std::runtime_error when it has fewer packs than pieces.
[[nodiscard]] std::vector<std::string> cutAtPacks(std::string_view stream, std::size_t pieces);

// Cuts any bytes into pieces of about equal size, in order; throws when there are too few bytes.
[[nodiscard]] std::vector<std::string> cutEvenly(std::string_view bytes, std::size_t pieces);

}  // namespace tolvane
