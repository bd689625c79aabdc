// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tolvane {

// A fresh private folder (mode 0700) named prefix-XXXXXX under $TMPDIR, or /tmp when that is
// unset or empty, removed with everything in it when destroyed.
class TempFolder {
public:
    // Throws std::runtime_error naming the folder it tried to make and the reason.
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path without a trailing separator.
    [[nodiscard]] const std::string& path() const { return m_path; }

    // path() + "/" + name.
    [[nodiscard]] std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

}  // namespace tolvane
