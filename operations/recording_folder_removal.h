// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tolvane {

class DirectorySearch;
class FileSystem;

// Returns the recording folder of an index file: its directory part followed by
// recordingBaseName of its name, without a trailing separator.
[[nodiscard]] std::string recordingFolderPath(const std::string& indexFilePath);

// Removes the folder tree at top one leaf folder at a time, top last. Only real folders are
// entered, never a link or the root of a mounted file system; the walk ends when top is gone,
// missing, or cannot be removed, when it comes down again to a folder whose removal failed, and
// at a folder holding a mount point, which it leaves whole. Returns true when nothing is left at
// top.
[[nodiscard]] bool RemoveRecordingFolder(const std::string& top, const DirectorySearch& search,
                                         const FileSystem& files);

// Deletes every entry that the wildcard path pattern matches (mask 63) that can be deleted as a
// file; the rest stays. Reports nothing.
void DeleteMatchingFiles(const std::string& pattern, const DirectorySearch& search,
                         const FileSystem& files);

}  // namespace tolvane
