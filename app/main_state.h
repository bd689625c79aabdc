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

class FileSystem;

// The settings files in directory (no trailing separator).
[[nodiscard]] std::string mainSettingsPath(const std::string& directory);
[[nodiscard]] std::string dialogSettingsPath(const std::string& directory);

struct SettingsPaths {
    std::string main;
    std::string dialog;
};

// Where the settings files of a run live, fixed at start: each in currentDirectory when a file
// of its name is there (so settings copied from an earlier installation keep working), else in
// settingsFolder; in currentDirectory also when settingsFolder is empty.
[[nodiscard]] SettingsPaths settingsPaths(const FileSystem& files,
                                          const std::string& currentDirectory,
                                          const std::string& settingsFolder);

// Tolvane's own settings folder, without a trailing separator: $XDG_CONFIG_HOME/tolvane, or
// $HOME/.config/tolvane when XDG_CONFIG_HOME is unset, empty or relative (the XDG rule); empty
// when neither gives an absolute path. Either value may be null.
[[nodiscard]] std::string settingsFolder(const char* xdgConfigHome, const char* home);

// Before a settings file at path is written: creates settingsFolder (and the folders above it)
// when path lies in it and it is missing. Any other directory is never made. Throws IoError.
void makeSettingsFolderFor(const FileSystem& files, const std::string& path,
                           const std::string& settingsFolder);

}  // namespace tolvane
