// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/directory_search.h"

namespace tolvane {

// A folder held open, the anchor of a walk that removes: whatever it lists, opens or removes is
// named relative to the folder itself, so a folder swapped for a link, or mounted over, after it
// was opened cannot lead the walk anywhere else.
class OpenFolder {
public:
    virtual ~OpenFolder() = default;

    // The path the folder was reached by, without a trailing separator ("/" for the root, ""
    // for the current directory); for messages, never opened again.
    [[nodiscard]] virtual const std::string& path() const = 0;

    // The entries whose names match wildcard and whose attributes pass attributeMask, by the
    // rules of DirectorySearch::find for this folder.
    [[nodiscard]] virtual std::vector<DirectoryEntry> find(std::string_view wildcard,
                                                           unsigned attributeMask) const = 0;

    // Opens the sub-folder name, never through a link; null unless name is a folder of this
    // folder's file system (a link, a file, nothing, another device or the root of a mount).
    [[nodiscard]] virtual std::unique_ptr<OpenFolder> openSubFolder(
        const std::string& name) const = 0;

    // Deletes the file name as FileSystem::deleteFile does; a link goes, never what it leads to.
    [[nodiscard]] virtual bool deleteFile(const std::string& name) const = 0;

    // Removes the empty sub-folder name; false when that fails.
    [[nodiscard]] virtual bool removeSubFolder(const std::string& name) const = 0;

    // True when anything is at name, a link not followed.
    [[nodiscard]] virtual bool holds(const std::string& name) const = 0;
};

// The path of name in folder, for messages.
[[nodiscard]] std::string pathInFolder(const OpenFolder& folder, std::string_view name);

// path without a trailing separator, as OpenFolder::path gives it.
[[nodiscard]] std::string folderPathText(std::string_view path);

// Opens the folder at path (empty for the current directory; a link to a folder is followed, as
// the listing follows it); null when there is none or it cannot be read.
[[nodiscard]] std::unique_ptr<OpenFolder> openPosixFolder(const std::string& path);

// Deletes name in the folder held by directory (AT_FDCWD: name is a path), never a folder and,
// as Windows keeps a read-only file, never a regular file its owner may not write.
[[nodiscard]] bool deleteFileAt(int directory, const char* name);

}  // namespace tolvane
