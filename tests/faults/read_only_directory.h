// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/stat.h>

#include <string>

namespace tolvane::test {

// Makes a directory read-only (0555) while it lives. Root ignores the mode, so tests that need
// the refusal skip under geteuid() == 0.
class ReadOnlyDirectory {
public:
    explicit ReadOnlyDirectory(std::string path) : m_path(std::move(path)) {
        ::chmod(m_path.c_str(), 0555);
    }
    ~ReadOnlyDirectory() { ::chmod(m_path.c_str(), 0755); }
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

private:
    std::string m_path;
};

}  // namespace tolvane::test
