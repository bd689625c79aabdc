// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/user_guide.h"

#include "platform/file_system.h"
#include "platform/path_text.h"

namespace tolvane {

std::string userGuidePath(const std::string& programDir) {
    std::string dir = programDir;
    while (dir.size() > 1 && dir.back() == kPathSeparator) dir.pop_back();
    return directoryPart(dir) + "share/doc/tolvane/guide.html";
}

void openUserGuide(const FileSystem& files, const std::string& programDir,
                   const DesktopOpener& open, MainWindowShell& shell) {
    const std::string path = userGuidePath(programDir);
    if (!files.exists(path)) {
        shell.showError(path + ": 使い方のページがインストールされていません");
        return;
    }
    // The shell is the main window, which outlives the opener that may call back later.
    MainWindowShell* window = &shell;
    open(path, [window, path] {
        window->showError(path + ": 使い方のページを開けるプログラムがありません (xdg-open)");
    });
}

}  // namespace tolvane
