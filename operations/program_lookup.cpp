// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/program_lookup.h"

#include "platform/path_text.h"

namespace tolvane {

namespace {

// An install keeps helper programs off PATH in <prefix>/libexec/tolvane, beside <prefix>/bin.
std::string libexecBeside(const std::string& applicationDir) {
    std::string directory = applicationDir;
    while (directory.size() > 1 && directory.back() == kPathSeparator) directory.pop_back();
    const std::size_t last = directory.rfind(kPathSeparator);
    if (last == std::string::npos) return {};
    return directory.substr(0, last + 1) + "libexec" + kPathSeparator + "tolvane";
}

}  // namespace

std::string findProgram(const std::string& name, const std::string& applicationDir,
                        const std::string& searchPath, const ExecutableCheck& isExecutable) {
    if (name.empty()) return {};
    if (name.find(kPathSeparator) != std::string::npos) return isExecutable(name) ? name : "";
    std::string found = programInDirectory(applicationDir, name, isExecutable);
    if (!found.empty()) return found;
    found = programInDirectory(libexecBeside(applicationDir), name, isExecutable);
    if (!found.empty()) return found;
    return findOnSearchPath(name, searchPath, isExecutable);
}

}  // namespace tolvane
