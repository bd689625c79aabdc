// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "app/main_window_flow.h"

namespace tolvane {

class FileSystem;

// Where the user guide lies for a program in programDir: share/doc/tolvane/guide.html beside
// the program's folder, as the package installs it and as the build tree copies it.
[[nodiscard]] std::string userGuidePath(const std::string& programDir);

// Help, 使い方: opens the user guide through open. The error box names the guide when it is not
// installed or nothing could open it.
void openUserGuide(const FileSystem& files, const std::string& programDir,
                   const DesktopOpener& open, MainWindowShell& shell);

}  // namespace tolvane
