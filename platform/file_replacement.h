// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tolvane {

// Where a file is replaced through a temporary beside it: the name a link at path leads to,
// the temporaries' pattern, and the removal of those a killed write left behind.

// The path that path names once every symbolic link at its last part is followed, whether or
// not the final file exists; path itself when it is no link.
[[nodiscard]] std::string linkTarget(const std::string& path);

// The mkstemp pattern of the temporary that replaces path.
[[nodiscard]] std::string temporaryPattern(const std::string& path);

// Removes the temporaries of path's pattern that are regular files older than a few minutes, so
// a write running at the same time keeps its own.
void removeStaleTemporaries(const std::string& path);

// The same in the directory held open by descriptor, for the temporaries named prefix followed
// by six letters or digits.
void removeStaleTemporariesIn(int directory, const std::string& prefix);

}  // namespace tolvane
