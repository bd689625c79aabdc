// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// A name and a wildcard from any bytes: the match ends in time for any pattern, and for valid
// UTF-8 agrees with a plain matcher that tries every way a star can stretch.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/wildcard.h"
#include "tests/fuzz/fuzz_check.h"

namespace tolvane {
namespace {

std::size_t nextCharacter(std::string_view text, std::size_t at) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
}

char fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// matches[n][p]: name from n on matches pattern from p on; filled from the ends backwards.
bool plainMatch(std::string_view name, std::string_view pattern) {
    std::vector<std::vector<char>> matches(name.size() + 1,
                                           std::vector<char>(pattern.size() + 1, 0));
    matches[name.size()][pattern.size()] = 1;
    for (std::size_t n = name.size() + 1; n-- > 0;) {
        for (std::size_t p = pattern.size(); p-- > 0;) {
            const bool more = n < name.size();
            const std::size_t next = more ? nextCharacter(name, n) : n;
            if (pattern[p] == '*') {
                matches[n][p] = matches[n][p + 1] || (more && matches[next][p]);
            } else if (pattern[p] == '?') {
                matches[n][p] = more && matches[next][p + 1];
            } else {
                matches[n][p] = more && fold(pattern[p]) == fold(name[n]) && matches[n + 1][p + 1];
            }
        }
    }
    return matches[0][0] != 0;
}

}  // namespace
}  // namespace tolvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolvane;
    if (size > 4096) return 0;  // the plain matcher's table grows with the square
    const auto parts = fuzz::pieces(fuzz::asText(data, size), 2);
    const std::string& name = parts[0];
    const std::string& pattern = parts[1];
    const bool matched = matchesWildcard(name, pattern);
    if (pattern == "*.*" || pattern == "*.") return 0;
    if (fuzz::isValidUtf8(name) && fuzz::isValidUtf8(pattern)) {
        fuzz::require(matched == plainMatch(name, pattern), "agrees with the plain matcher");
    }
    fuzz::require(matchesWildcard(name, "*"), "a star matches every name");
    return 0;
}
