// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/program_lookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/path_text.h"

namespace tolvane {

namespace {

std::string candidate(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == kPathSeparator) return directory + name;
    return directory + kPathSeparator + name;
}

// Only absolute directories: an empty entry, "." or a relative one would mean the current one.
bool searchable(const std::string& directory) {
    return !directory.empty() && directory.front() == kPathSeparator;
}

}  // namespace

std::string findProgram(const std::string& name, const std::string& applicationDir,
                        const std::string& searchPath, const ExecutableCheck& isExecutable) {
    if (name.empty()) return {};
    if (name.find(kPathSeparator) != std::string::npos) return isExecutable(name) ? name : "";
    if (searchable(applicationDir) && isExecutable(candidate(applicationDir, name))) {
        return candidate(applicationDir, name);
    }
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string::npos) end = searchPath.size();
        const std::string directory = searchPath.substr(start, end - start);
        if (searchable(directory) && isExecutable(candidate(directory, name))) {
            return candidate(directory, name);
        }
        start = end + 1;
    }
    return {};
}

bool isExecutableFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

}  // namespace tolvane
