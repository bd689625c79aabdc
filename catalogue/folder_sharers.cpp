// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/folder_sharers.h"

#include <algorithm>
#include <vector>

#include "catalogue/folder_naming.h"
#include "catalogue/recording_columns.h"
#include "platform/directory_search.h"
#include "platform/file_attributes.h"

namespace tolvane {

// Answers from groups cached per directory. The first call for a directory, from others() or
// forget(), searches it; later calls use the stored groups, so a removal shows only once forget()
// is told of it.
FolderSharers::ByFolder& FolderSharers::folders(const std::string& dir) {
    const auto found = m_byDirectory.find(dir);
    if (found != m_byDirectory.end()) return found->second;
    std::vector<DirectoryEntry> indexFiles = findIndexFiles(dir, m_search);
    // A folder named like an index file holds no recording of its own.
    std::erase_if(indexFiles, [](const DirectoryEntry& entry) {
        return (entry.attributes & attr::Directory) != 0;
    });
    // Inserting into a std::map moves no existing element, so references returned earlier stay
    // valid as directories are added.
    return m_byDirectory.emplace(dir, indexFilesByFolder(indexFiles)).first->second;
}

std::vector<std::string> FolderSharers::others(const std::string& dir,
                                               const std::string& indexFileName) {
    const ByFolder& byFolder = folders(dir);
    const auto group = byFolder.find(recordingBaseName(indexFileName));
    if (group == byFolder.end()) return {};
    std::vector<std::string> result;
    // Names are compared exactly: one spelled differently from the search's result would list the
    // file as its own sharer.
    std::copy_if(group->second.begin(), group->second.end(), std::back_inserter(result),
                 [&](const std::string& name) { return name != indexFileName; });
    return result;
}

void FolderSharers::forget(const std::string& dir, const std::string& indexFileName) {
    // Only the cache changes, not the disk. A group left empty stays in the map, and others() then
    // returns an empty list for it.
    std::erase(folders(dir)[recordingBaseName(indexFileName)], indexFileName);
}

}  // namespace tolvane
