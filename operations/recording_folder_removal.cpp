// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/recording_folder_removal.h"

#include <optional>
#include <set>
#include <vector>

#include "platform/directory_search.h"
#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "platform/text_codec.h"

namespace tolvane {

namespace {

constexpr std::size_t kFolderNameLength = 15;

bool isDotEntry(const std::string& name) {
    return name == "." || name == "..";
}

// The first real sub-folder without a dot in its name, hidden and system ones left out; nullopt
// when there is none or the folder is missing.
std::optional<std::string> firstSubFolder(const std::string& folder, const DirectorySearch& search,
                                          bool& folderFound) {
    const std::vector<DirectoryEntry> entries =
        search.find(folder + kPathSeparator + "*.", attr::Directory);
    folderFound = !entries.empty();
    for (const DirectoryEntry& entry : entries) {
        if (isDotEntry(entry.name)) continue;
        if ((entry.attributes & attr::Directory) != 0) return entry.name;
    }
    return std::nullopt;
}

}  // namespace

std::string recordingFolderPath(const std::string& indexFilePath) {
    return directoryPart(indexFilePath) +
           firstCharacters(fileNamePart(indexFilePath), kFolderNameLength);
}

void RemoveRecordingFolder(const std::string& top, const DirectorySearch& search,
                           const FileSystem& files) {
    std::set<std::string> failedRemovals;
    std::string current = top;
    for (;;) {
        bool folderFound = false;
        const std::optional<std::string> subFolder = firstSubFolder(current, search, folderFound);
        if (!folderFound) return;
        if (subFolder) {
            current += kPathSeparator + *subFolder;
            // Coming down again to a folder that would not go: it never will, so stop here.
            if (failedRemovals.contains(current)) return;
            continue;
        }
        DeleteMatchingFiles(current + kPathSeparator + "*.*", search, files);
        const bool removed = files.removeDirectory(current);
        if (current == top) return;
        if (!removed) failedRemovals.insert(current);
        current = top;
    }
}

void DeleteMatchingFiles(const std::string& pattern, const DirectorySearch& search,
                         const FileSystem& files) {
    const std::string directory = directoryPart(pattern);
    for (const DirectoryEntry& entry : search.find(pattern, attr::Everything)) {
        (void)files.deleteFile(directory + entry.name);
    }
}

}  // namespace tolvane
