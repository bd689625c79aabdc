// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <string>

namespace tolvane {

class DirectorySearch;
class FileSystem;
class OpenFileDialog;
class ProcessRunner;
class TextCollator;

// What the main window reaches outside through; none owned. Tests hand in doubles.
struct MainWindowServices {
    const DirectorySearch* search = nullptr;
    const FileSystem* files = nullptr;
    // Case-sensitive, for sorting the list.
    const TextCollator* collator = nullptr;
    // Ignoring letter case, for ordering a recording's segment files.
    const TextCollator* segmentCollator = nullptr;
    OpenFileDialog* openDialog = nullptr;
    // Opens a file with the desktop's default application; the outcome is not reported.
    std::function<void(const std::string& path)> openWithDesktop;
    // Runs the encoder jobs; null means the real one with its console window.
    ProcessRunner* runner = nullptr;
};

// The real ones, living for the whole run.
[[nodiscard]] MainWindowServices defaultMainWindowServices();

}  // namespace tolvane
