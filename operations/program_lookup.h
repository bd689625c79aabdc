// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/program_search.h"

namespace tolvane {

// Returns the full path of the program name: a name with a separator as it is, otherwise the
// first executable found in applicationDir, then in ../libexec/tolvane beside it, then in each
// entry of the PATH value searchPath.
// Empty, "." and other relative entries are passed over, so the current directory is never
// searched. Returns "" when nothing is found.
[[nodiscard]] std::string findProgram(const std::string& name, const std::string& applicationDir,
                                      const std::string& searchPath,
                                      const ExecutableCheck& isExecutable);

// The directories findProgram searches for a name without separator, in its order.
[[nodiscard]] std::vector<std::string> programSearchDirectories(const std::string& applicationDir,
                                                                const std::string& searchPath);

// The error for a program found nowhere, naming it and each directory searched.
[[nodiscard]] IoError programNotFound(const std::string& name,
                                      const std::vector<std::string>& searched);

}  // namespace tolvane
