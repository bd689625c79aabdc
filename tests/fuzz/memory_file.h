// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "tests/support/forwarding_file_system.h"

namespace tolvane::fuzz {

// One file held in memory: reads see content, a replace writes it. Nothing reaches the disk.
class MemoryFile final : public test::ForwardingFileSystem {
public:
    explicit MemoryFile(std::string content) : m_content(std::move(content)) {}

    [[nodiscard]] const std::string& content() const { return m_content; }

    [[nodiscard]] bool exists(const std::string&) const override { return true; }
    [[nodiscard]] std::string readWholeFile(const std::string&) const override { return m_content; }
    void replaceFile(const std::string&, const std::string& content) const override {
        m_content = content;
    }

private:
    mutable std::string m_content;
};

}  // namespace tolvane::fuzz
