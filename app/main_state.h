// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tolvane {

// The directories and settings paths that the main window shares with the operations. Each
// directory is empty or ends in kPathSeparator.
struct MainState {
    std::string IndexDir;
    std::string LastExportDir;
    // The last PickDirectory's answer; empty after a cancel.
    std::string PickedDir;
    std::string SettingsPath;
    std::string DialogSettingsPath;
};

// The settings paths for a run started in currentDirectory (no trailing separator).
[[nodiscard]] std::string mainSettingsPath(const std::string& currentDirectory);
[[nodiscard]] std::string dialogSettingsPath(const std::string& currentDirectory);

}  // namespace tolvane
