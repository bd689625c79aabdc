// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tolvane {

// Makes a fresh private folder (mode 0700) parent/prefix-XXXXXX and returns its path; an empty
// parent means $TMPDIR, or /tmp when that is unset or empty. Throws std::runtime_error naming
// the folder it tried to make and the reason.
[[nodiscard]] std::string makePrivateFolder(const std::string& parent, const std::string& prefix);

// A makePrivateFolder under $TMPDIR or /tmp, removed with everything in it when destroyed.
class TempFolder {
public:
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
