// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

namespace tolvane {

// How many bytes every text starts with; 0 for no texts.
[[nodiscard]] inline std::size_t sharedPrefixLength(std::span<const std::string_view> texts) {
    if (texts.empty()) return 0;
    std::string_view shared = texts.front();
    for (const std::string_view text : texts.subspan(1)) {
        const auto differ = std::mismatch(shared.begin(), shared.end(), text.begin(), text.end());
        shared = shared.substr(0, static_cast<std::size_t>(differ.first - shared.begin()));
    }
    return shared.size();
}

}  // namespace tolvane
