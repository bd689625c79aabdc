// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/folder_naming.h"

#include "catalogue/recording_columns.h"
#include "catalogue/svi_read.h"
#include "platform/directory_search.h"
#include "platform/file_attributes.h"

namespace tolvane {

// Searches a directory for index files and groups the names found by the folder each one names.
std::vector<DirectoryEntry> findIndexFiles(const std::string& dir, const DirectorySearch& search) {
    // The wildcard is appended without a separator, so a dir lacking its final "/" would turn its
    // last component into part of the file name pattern.
    return search.find(dir + std::string(kIndexFileWildcard), attr::Everything);
}

std::map<std::string, std::vector<std::string>> indexFilesByFolder(
    std::span<const DirectoryEntry> indexFiles) {
    std::map<std::string, std::vector<std::string>> byFolder;
    for (const DirectoryEntry& entry : indexFiles) {
        // Indexing creates the group when its folder name first turns up.
        byFolder[recordingBaseName(entry.name)].push_back(entry.name);
    }
    return byFolder;
}

}  // namespace tolvane
