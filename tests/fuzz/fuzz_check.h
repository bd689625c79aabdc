// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::fuzz {

// A broken property must stop the run like a crash, so libFuzzer keeps the input.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Splits the input at NUL bytes into at least count pieces (missing ones empty), so one input
// feeds several arguments.
inline std::vector<std::string> pieces(std::string_view input, std::size_t count) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (result.size() + 1 < count) {
        const std::size_t end = input.find('\0', start);
        if (end == std::string_view::npos) break;
        result.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    result.emplace_back(start <= input.size() ? input.substr(start) : std::string_view());
    result.resize(count);
    return result;
}

// Splits the input at every NUL byte, into at most limit pieces (the last keeps the rest).
inline std::vector<std::string> allPieces(std::string_view input, std::size_t limit) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end;
         result.size() + 1 < limit && (end = input.find('\0', start)) != std::string_view::npos;
         start = end + 1) {
        result.emplace_back(input.substr(start, end - start));
    }
    result.emplace_back(input.substr(start));
    return result;
}

// Well-formed UTF-8 without surrogates or overlong forms.
bool isValidUtf8(std::string_view text);

}  // namespace tolvane::fuzz
