// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/program_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "platform/path_text.h"

namespace tolvane {

// Looks a program up by trying the absolute directories of a search path in order and stopping at
// the first hit. isOnPath passes the process's PATH and isExecutableFile to findOnSearchPath,
// which splits the text and hands each entry to programInDirectory. The check is a parameter, so
// the search itself reads neither the environment nor the disk.
std::string programInDirectory(const std::string& directory, const std::string& name,
                               const ExecutableCheck& isExecutable) {
    if (directory.empty() || directory.front() != kPathSeparator) return {};
    const std::string candidate =
        directory.back() == kPathSeparator ? directory + name : directory + kPathSeparator + name;
    return isExecutable(candidate) ? candidate : std::string();
}

std::vector<std::string> searchPathEntries(const std::string& searchPath) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string::npos) end = searchPath.size();
        std::string entry = searchPath.substr(start, end - start);
        if (!entry.empty() && entry.front() == kPathSeparator) entries.push_back(std::move(entry));
        // Steps over the colon, or past the end after the last entry, which stops the loop: for
        // "/a:/b" start goes 0, 3, 6 against a size of 5.
        start = end + 1;
    }
    return entries;
}

std::string findOnSearchPath(const std::string& name, const std::string& searchPath,
                             const ExecutableCheck& isExecutable) {
    for (const std::string& directory : searchPathEntries(searchPath)) {
        std::string found = programInDirectory(directory, name, isExecutable);
        if (!found.empty()) return found;
    }
    return {};
}

bool isExecutableFile(const std::string& path) {
    struct stat status {};
    // A directory can pass the X_OK test too, as search permission, so the file type is tested as
    // well; stat follows links, so a link to a program counts.
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string environmentSearchPath() {
    const char* value = std::getenv("PATH");
    // Building a std::string from a null pointer is undefined, hence the test.
    return value != nullptr ? value : "";
}

bool isOnPath(const std::string& name) {
    return !findOnSearchPath(name, environmentSearchPath(), isExecutableFile).empty();
}

}  // namespace tolvane
