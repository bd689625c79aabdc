// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tests/fuzz/fuzz_check.h"

namespace tolvane::fuzz {

namespace {

// The count of continuation bytes after lead, or -1 when lead cannot start a character.
int continuationCount(unsigned lead) {
    if (lead < 0x80) return 0;
    // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to -1 like a stray
    // continuation byte (0x80 to 0xBF).
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return -1;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int more = continuationCount(lead);
        if (more < 0) return false;
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes.
        std::uint32_t code = more == 0 ? lead : (lead & (0x3Fu >> more));
        for (int i = 1; i <= more; ++i) {
            if (at + static_cast<std::size_t>(i) >= text.size()) return false;
            const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // A value below the smallest for its length is overlong: E0 80 AF decodes to 0x2F, below
        // 0x800. The early return on -1 keeps the table index valid.
        if (code < kSmallest[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        at += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

}  // namespace tolvane::fuzz
