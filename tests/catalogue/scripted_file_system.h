// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <set>
#include <string>

#include "tests/support/forwarding_file_system.h"

namespace tolvane::test {

// The real file system, except that chosen paths fail to open and reads can be made to return
// at most a few bytes at a time. Counts the bytes handed out.
class ScriptedFileSystem final : public ForwardingFileSystem {
public:
    void failToOpen(const std::string& path) { m_failing.insert(path); }
    void limitReadsTo(std::size_t bytes) { m_readLimit = bytes; }
    [[nodiscard]] std::size_t bytesRead() const { return *m_bytesRead; }
    [[nodiscard]] int opens() const { return m_opens; }

    [[nodiscard]] std::unique_ptr<InputFile> openForReading(const std::string& path) const override;

private:
    std::set<std::string> m_failing;
    std::size_t m_readLimit = 0;
    std::shared_ptr<std::size_t> m_bytesRead = std::make_shared<std::size_t>(0);
    mutable int m_opens = 0;
};

}  // namespace tolvane::test
