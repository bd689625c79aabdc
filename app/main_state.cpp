// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/main_state.h"

#include "platform/path_text.h"

namespace tolvane {

std::string mainSettingsPath(const std::string& currentDirectory) {
    return currentDirectory + kPathSeparator + "pelmo.env";
}

std::string dialogSettingsPath(const std::string& currentDirectory) {
    return currentDirectory + kPathSeparator + "pelmoDlg.env";
}

}  // namespace tolvane
