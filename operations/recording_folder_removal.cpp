// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/recording_folder_removal.h"

#include <optional>
#include <set>
#include <vector>

#include "catalogue/recording_columns.h"
#include "platform/directory_search.h"
#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "platform/path_text.h"

namespace tolvane {

namespace {

bool isDotEntry(const std::string& name) {
    return name == "." || name == "..";
}

// What a pass of the walk finds in a folder.
struct SubFolderSearch {
    bool folderFound = false;
    bool blocked = false;  // a sub-folder is another file system (or no folder now): this one stays
    std::optional<std::string> first;
};

// The first real sub-folder without a dot in its name, hidden and system ones left out; none
// when there is none or the folder is missing.
SubFolderSearch searchSubFolders(const std::string& folder, const DirectorySearch& search,
                                 const FileSystem& files) {
    const std::vector<DirectoryEntry> entries =
        search.find(folder + kPathSeparator + "*.", attr::Directory);
    SubFolderSearch result;
    result.folderFound = !entries.empty();
    for (const DirectoryEntry& entry : entries) {
        if (isDotEntry(entry.name) || (entry.attributes & attr::Directory) == 0) continue;
        const std::string path = folder + kPathSeparator + entry.name;
        if (files.entryKind(path) != EntryKind::Folder) {
            result.blocked = true;
            return result;
        }
        if (!result.first) result.first = entry.name;
    }
    return result;
}

}  // namespace

std::string recordingFolderPath(const std::string& indexFilePath) {
    return directoryPart(indexFilePath) + recordingBaseName(fileNamePart(indexFilePath));
}

bool RemoveRecordingFolder(const std::string& top, const DirectorySearch& search,
                           const FileSystem& files) {
    const EntryKind topKind = files.entryKind(top);
    if (topKind == EntryKind::Missing) return true;
    // A link, a mount point or a file at the folder's place is never entered.
    if (topKind != EntryKind::Folder) return false;
    std::set<std::string> failedRemovals;
    std::string current = top;
    for (;;) {
        const SubFolderSearch found = searchSubFolders(current, search, files);
        if (!found.folderFound || found.blocked) break;
        if (found.first) {
            current += kPathSeparator + *found.first;
            // Coming down again to a folder that would not go: it never will, so stop here.
            if (failedRemovals.contains(current)) break;
            continue;
        }
        DeleteMatchingFiles(current + kPathSeparator + "*.*", search, files);
        const bool removed = files.removeDirectory(current);
        if (current == top) break;
        if (!removed) failedRemovals.insert(current);
        current = top;
    }
    return files.entryKind(top) == EntryKind::Missing;
}

void DeleteMatchingFiles(const std::string& pattern, const DirectorySearch& search,
                         const FileSystem& files) {
    const std::string directory = directoryPart(pattern);
    for (const DirectoryEntry& entry : search.find(pattern, attr::Everything)) {
        (void)files.deleteFile(directory + entry.name);
    }
}

}  // namespace tolvane
