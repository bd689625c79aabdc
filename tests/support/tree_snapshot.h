// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <map>
#include <string>

namespace tolvane::test {

// What a directory holds, entry by entry: mode, and for files size, modification time and a
// content digest. Two snapshots compare equal only when nothing under the directory was created,
// removed, written or touched.
using TreeSnapshot = std::map<std::string, std::string>;

[[nodiscard]] TreeSnapshot snapshotTree(const std::string& directory);

}  // namespace tolvane::test
