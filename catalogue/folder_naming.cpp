// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/folder_naming.h"

#include "catalogue/recording_columns.h"
#include "catalogue/svi_read.h"
#include "platform/directory_search.h"
#include "platform/file_attributes.h"

namespace tolvane {

std::vector<DirectoryEntry> findIndexFiles(const std::string& dir, const DirectorySearch& search) {
    return search.find(dir + std::string(kIndexFileWildcard), attr::Everything);
}

std::map<std::string, std::vector<std::string>> indexFilesByFolder(
    std::span<const DirectoryEntry> indexFiles) {
    std::map<std::string, std::vector<std::string>> byFolder;
    for (const DirectoryEntry& entry : indexFiles) {
        byFolder[recordingBaseName(entry.name)].push_back(entry.name);
    }
    return byFolder;
}

std::vector<std::string> otherIndexFilesNamingFolderOf(const std::string& dir,
                                                       std::string_view indexFileName,
                                                       const DirectorySearch& search) {
    const std::string folder = recordingBaseName(indexFileName);
    std::vector<std::string> others;
    for (const DirectoryEntry& entry : findIndexFiles(dir, search)) {
        // A folder named like an index file holds no recording of its own.
        if ((entry.attributes & attr::Directory) != 0) continue;
        if (entry.name != indexFileName && recordingBaseName(entry.name) == folder) {
            others.push_back(entry.name);
        }
    }
    return others;
}

}  // namespace tolvane
