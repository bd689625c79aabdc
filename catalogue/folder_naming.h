// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

class DirectorySearch;
struct DirectoryEntry;

// Which recording folder the index files of a directory name. A recording's folder is named
// after the first 15 characters of its index file's name (recordingBaseName), so "N.svi" and a
// copy "N (backup).svi" name one folder "N".

// The index files of dir (empty or ending in "/") as a listing finds them: dir + "*.svi", every
// kind of entry.
[[nodiscard]] std::vector<DirectoryEntry> findIndexFiles(const std::string& dir,
                                                         const DirectorySearch& search);

// The names of indexFiles grouped by the name of the folder each names, folders in byte order,
// each group in the order of indexFiles.
[[nodiscard]] std::map<std::string, std::vector<std::string>> indexFilesByFolder(
    std::span<const DirectoryEntry> indexFiles);

}  // namespace tolvane
