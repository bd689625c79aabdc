// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/directory_search.h"

namespace tolvane::test {

// Yields the names it was given, in that order, and remembers what it was asked.
class FixedDirectorySearch final : public DirectorySearch {
public:
    explicit FixedDirectorySearch(std::vector<std::string> names) : m_names(std::move(names)) {}

    [[nodiscard]] std::vector<DirectoryEntry> find(std::string_view wildcardPath,
                                                   unsigned attributeMask) const override {
        m_wildcardPath = wildcardPath;
        m_mask = attributeMask;
        std::vector<DirectoryEntry> entries;
        for (const auto& name : m_names) entries.push_back({name, 0});
        return entries;
    }

    [[nodiscard]] const std::string& wildcardPath() const { return m_wildcardPath; }
    [[nodiscard]] unsigned mask() const { return m_mask; }

private:
    std::vector<std::string> m_names;
    mutable std::string m_wildcardPath;
    mutable unsigned m_mask = 0;
};

}  // namespace tolvane::test
