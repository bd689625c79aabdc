// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/text_collator.h"

namespace tolvane::test {

// Orders by bytes with ASCII letters folded, so that different texts can compare equal, as
// they may under a linguistic collation.
class AsciiFoldCollator final : public TextCollator {
public:
    [[nodiscard]] int compare(std::string_view a, std::string_view b) const override {
        return sortKey(a).compare(sortKey(b));
    }
    [[nodiscard]] std::string sortKey(std::string_view text) const override {
        std::string key(text);
        std::transform(key.begin(), key.end(), key.begin(), [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        });
        return key;
    }
};

}  // namespace tolvane::test
