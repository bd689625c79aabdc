// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/stat.h>

#include <string>
#include <utility>

namespace tolvane::test {

// Gives a folder the permission bits mode (0555 read-only, 0 nothing at all) while it lives,
// then 0755 again. Root ignores the bits, so tests that need the refusal skip under
// geteuid() == 0 or stand a double in for it.
class FolderPermissions {
public:
    FolderPermissions(std::string path, mode_t mode) : m_path(std::move(path)) {
        ::chmod(m_path.c_str(), mode);
    }
    ~FolderPermissions() { ::chmod(m_path.c_str(), 0755); }
    FolderPermissions(const FolderPermissions&) = delete;
    FolderPermissions& operator=(const FolderPermissions&) = delete;

private:
    std::string m_path;
};

}  // namespace tolvane::test
