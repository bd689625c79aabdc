// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/recording_folder_removal.h"

#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "catalogue/recording_columns.h"
#include "platform/directory_search.h"
#include "platform/file_attributes.h"
#include "platform/open_folder.h"
#include "platform/path_text.h"

namespace tolvane {

namespace {

bool isDotEntry(const std::string& name) {
    return name == "." || name == "..";
}

// What a pass of the walk finds in a folder.
struct SubFolderSearch {
    bool listed = false;   // the search yielded anything at all
    bool blocked = false;  // a sub-folder may not be entered (or is none now): this one stays
    std::optional<std::string> first;
    std::unique_ptr<OpenFolder> firstFolder;
};

// The first sub-folder without a dot in its name, hidden and system ones left out, opened; none
// when there is none. Each is opened to be checked, so what is checked is what is entered.
SubFolderSearch searchSubFolders(const OpenFolder& folder) {
    const std::vector<DirectoryEntry> entries = folder.find("*.", attr::Directory);
    SubFolderSearch result;
    result.listed = !entries.empty();
    for (const DirectoryEntry& entry : entries) {
        if (isDotEntry(entry.name) || (entry.attributes & attr::Directory) == 0) continue;
        std::unique_ptr<OpenFolder> opened = folder.openSubFolder(entry.name);
        if (!opened) {
            result.blocked = true;
            return result;
        }
        if (!result.first) {
            result.first = entry.name;
            result.firstFolder = std::move(opened);
        }
    }
    return result;
}

// The folders a pass went down through, from the top's sub-folder to the current one, each
// opened from the one above and held until the pass starts again from the top.
class Descent {
public:
    explicit Descent(const OpenFolder& top) : m_top(top) {}

    [[nodiscard]] bool atTop() const { return m_folders.empty(); }
    [[nodiscard]] const OpenFolder& current() const { return atTop() ? m_top : *m_folders.back(); }
    void enter(std::string name, std::unique_ptr<OpenFolder> folder) {
        m_names.push_back(std::move(name));
        m_folders.push_back(std::move(folder));
    }
    // Removes the current folder, below the top, from the one above it, and goes back to the
    // top; false when the removal failed.
    [[nodiscard]] bool removeCurrentAndRestart() {
        m_folders.pop_back();
        const bool removed = current().removeSubFolder(m_names.back());
        m_folders.clear();
        m_names.clear();
        return removed;
    }

private:
    const OpenFolder& m_top;
    std::vector<std::unique_ptr<OpenFolder>> m_folders;
    std::vector<std::string> m_names;
};

void removeTree(const OpenFolder& directory, const std::string& name, const OpenFolder& top) {
    std::set<std::string> failedRemovals;
    Descent descent(top);
    for (;;) {
        SubFolderSearch found = searchSubFolders(descent.current());
        if (!found.listed || found.blocked) return;
        if (found.first) {
            descent.enter(*found.first, std::move(found.firstFolder));
            // Coming down again to a folder that would not go: it never will, so stop here.
            if (failedRemovals.contains(descent.current().path())) return;
            continue;
        }
        DeleteMatchingFiles(descent.current(), "*.*");
        if (descent.atTop()) {
            (void)directory.removeSubFolder(name);
            return;
        }
        const std::string leaf = descent.current().path();
        if (!descent.removeCurrentAndRestart()) failedRemovals.insert(leaf);
    }
}

}  // namespace

std::string recordingFolderPath(const std::string& indexFilePath) {
    return directoryPart(indexFilePath) + recordingBaseName(fileNamePart(indexFilePath));
}

bool RemoveRecordingFolder(const OpenFolder& directory, const std::string& name) {
    // A link, a mount point or a file at the folder's place is never entered.
    if (const std::unique_ptr<OpenFolder> top = directory.openSubFolder(name)) {
        removeTree(directory, name, *top);
    }
    return !directory.holds(name);
}

void DeleteMatchingFiles(const OpenFolder& folder, std::string_view wildcard) {
    for (const DirectoryEntry& entry : folder.find(wildcard, attr::Everything)) {
        (void)folder.deleteFile(entry.name);
    }
}

}  // namespace tolvane
