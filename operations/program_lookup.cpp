// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/program_lookup.h"

#include "platform/path_text.h"

namespace tolvane {

std::string findProgram(const std::string& name, const std::string& applicationDir,
                        const std::string& searchPath, const ExecutableCheck& isExecutable) {
    if (name.empty()) return {};
    if (name.find(kPathSeparator) != std::string::npos) return isExecutable(name) ? name : "";
    std::string found = programInDirectory(applicationDir, name, isExecutable);
    if (!found.empty()) return found;
    return findOnSearchPath(name, searchPath, isExecutable);
}

}  // namespace tolvane
