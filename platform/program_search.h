// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tolvane {

// The lookup of a program by name in a list of directories, as a PATH value gives them.

// True when path names a file that may be run.
using ExecutableCheck = std::function<bool(const std::string& path)>;

// Returns directory/name when directory is absolute and that file may be run, otherwise "".
// A relative directory (empty, ".", "bin") would mean the current one, so it is never searched.
[[nodiscard]] std::string programInDirectory(const std::string& directory, const std::string& name,
                                             const ExecutableCheck& isExecutable);

// The absolute entries of the ':'-separated searchPath, in order; the others name the current
// directory and are never searched.
[[nodiscard]] std::vector<std::string> searchPathEntries(const std::string& searchPath);

// Returns the first programInDirectory over the ':'-separated entries of searchPath, or "".
[[nodiscard]] std::string findOnSearchPath(const std::string& name, const std::string& searchPath,
                                           const ExecutableCheck& isExecutable);

// The real check: a regular file that this process may execute.
[[nodiscard]] bool isExecutableFile(const std::string& path);

// The value of this process's PATH variable, "" when it has none.
[[nodiscard]] std::string environmentSearchPath();

// True when an executable file of that name lies in a directory of this process's PATH.
[[nodiscard]] bool isOnPath(const std::string& name);

}  // namespace tolvane
