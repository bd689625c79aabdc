// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// One entry that a search found: its name (without directory) and its attributes (attr::...).
// ReadOnly is not filled in by a search, since it would cost a stat per entry.
struct DirectoryEntry {
    std::string name;
    unsigned attributes = 0;
};

// Finds the entries that a wildcard path names, standing in for the Windows directory search
// (FindFirstFile and FindNextFile with an attribute mask).
class DirectorySearch {
public:
    virtual ~DirectorySearch() = default;

    // Returns the names (without directory) of the entries of the directory part of
    // wildcardPath whose name matches its last part and whose attributes pass attributeMask
    // (an entry is left out when it carries Hidden, System, VolumeLabel or Directory and the mask
    // does not). Where the directory has a parent, "." and ".." come first when they match; then
    // the file system's order. A missing directory yields nothing; a directory part that is a
    // symbolic link to a folder is followed.
    [[nodiscard]] virtual std::vector<DirectoryEntry> find(std::string_view wildcardPath,
                                                           unsigned attributeMask) const = 0;
};

// The real directory search over POSIX directories.
class PosixDirectorySearch final : public DirectorySearch {
public:
    [[nodiscard]] std::vector<DirectoryEntry> find(std::string_view wildcardPath,
                                                   unsigned attributeMask) const override;
};

// Finds as PosixDirectorySearch does, in the directory held open by descriptor, the entries
// whose names match wildcard (a name without directory) and whose attributes pass attributeMask.
[[nodiscard]] std::vector<DirectoryEntry> searchOpenDirectory(int descriptor,
                                                              std::string_view wildcard,
                                                              unsigned attributeMask);

// The attributes of one directory entry: Directory for a directory (never for a link to one),
// Hidden for a name starting with ".", ReadOnly when the owner may not write it, System for
// devices, sockets and pipes, Archive for regular files. path names the entry itself and name is
// its last part; 0 when nothing is there.
[[nodiscard]] unsigned entryAttributes(const std::string& path, std::string_view name);

}  // namespace tolvane
