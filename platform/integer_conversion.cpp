// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/integer_conversion.h"

#include <limits>

#include "platform/errors.h"

namespace tolvane {

std::int32_t toInteger(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    if (at == text.size()) throw ConversionError(std::string(text));
    // Accumulate the magnitude in 64 bits and stop as soon as it cannot fit, so long digit runs
    // never overflow.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9') throw ConversionError(std::string(text));
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kLimit) throw ConversionError(std::string(text));
    }
    if (!negative && magnitude == kLimit) throw ConversionError(std::string(text));
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::string toText(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace tolvane
