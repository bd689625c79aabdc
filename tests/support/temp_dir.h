// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "tools/support/temp_folder.h"

namespace tolvane::test {

// A fresh directory under $TMPDIR or /tmp, removed with everything in it, read-only entries
// included.
class TempDir {
public:
    TempDir() = default;
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory's path without a trailing separator.
    [[nodiscard]] const std::string& path() const { return m_folder.path(); }

    // path() + "/" + name.
    [[nodiscard]] std::string file(const std::string& name) const;

    // Writes content to path() + "/" + name, creating parent folders; returns the full path.
    std::string write(const std::string& name, const std::string& content) const;

    // Creates the folder path() + "/" + name with its parents; returns the full path.
    std::string makeFolder(const std::string& name) const;

private:
    TempFolder m_folder{"tolvane-test"};
};

}  // namespace tolvane::test
