// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/program_lookup.h"

#include <utility>

#include "platform/path_text.h"

namespace tolvane {

namespace {

// An install keeps helper programs off PATH in <prefix>/libexec/tolvane, beside <prefix>/bin.
std::string libexecBeside(const std::string& applicationDir) {
    // Trailing separators go first, so that rfind meets the one before the last component:
    // "/opt/t/bin/" is cut to "/opt/t/bin" and gives "/opt/t/libexec/tolvane".
    std::string directory = applicationDir;
    while (directory.size() > 1 && directory.back() == kPathSeparator) directory.pop_back();
    const std::size_t last = directory.rfind(kPathSeparator);
    // An empty or single-component directory has no parent to name; programSearchDirectories drops
    // the empty result.
    if (last == std::string::npos) return {};
    return directory.substr(0, last + 1) + "libexec" + kPathSeparator + "tolvane";
}

}  // namespace

std::string findProgram(const std::string& name, const std::string& applicationDir,
                        const std::string& searchPath, const ExecutableCheck& isExecutable) {
    if (name.empty()) return {};
    // A failed check ends the lookup here; the search directories are not tried as a fallback.
    if (name.find(kPathSeparator) != std::string::npos) return isExecutable(name) ? name : "";
    for (const std::string& directory : programSearchDirectories(applicationDir, searchPath)) {
        std::string found = programInDirectory(directory, name, isExecutable);
        if (!found.empty()) return found;
    }
    return {};
}

std::vector<std::string> programSearchDirectories(const std::string& applicationDir,
                                                  const std::string& searchPath) {
    std::vector<std::string> directories;
    // These two come before PATH, so an installed helper wins over a program of the same name
    // there. A relative applicationDir gives a relative libexec path, and the check below drops
    // both.
    for (const std::string& own : {applicationDir, libexecBeside(applicationDir)}) {
        if (!own.empty() && own.front() == kPathSeparator) directories.push_back(own);
    }
    for (std::string& entry : searchPathEntries(searchPath))
        directories.push_back(std::move(entry));
    // Duplicates stay: a PATH that also lists applicationDir makes it appear twice, here and in
    // the message of programNotFound.
    return directories;
}

IoError programNotFound(const std::string& name, const std::vector<std::string>& searched) {
    std::string places;
    for (const std::string& directory : searched) {
        places += (places.empty() ? "" : ", ") + directory;
    }
    return IoError(name, "エンコーダーの起動",
                   "見つかりません (探した場所: " + (places.empty() ? "なし" : places) + ")");
}

}  // namespace tolvane
