// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane {

// Converts optional leading blanks, an optional sign and decimal digits that fit a signed 32-bit
// integer; anything else throws ConversionError naming the text.
[[nodiscard]] std::int32_t toInteger(std::string_view text);

// Plain decimal, no leading zeros or grouping.
[[nodiscard]] std::string toText(std::int64_t value);

}  // namespace tolvane
