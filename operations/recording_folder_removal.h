// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace tolvane {

class OpenFolder;

// Returns the recording folder of an index file: its directory part followed by
// recordingBaseName of its name, without a trailing separator.
[[nodiscard]] std::string recordingFolderPath(const std::string& indexFilePath);

// Removes the folder tree name in directory one leaf folder at a time, top last. Each folder is
// opened from the one above it, never through a link and never at the root of a mount or on
// another device, and everything is listed and removed relative to the folder it is in, so a
// folder swapped or mounted over mid-walk leads nowhere else. The walk ends when the top is
// gone, missing, or cannot be removed, when it comes down again to a folder whose removal
// failed, and at a folder holding something it may not enter, which it leaves whole. Returns
// true when nothing is left at name.
[[nodiscard]] bool RemoveRecordingFolder(const OpenFolder& directory, const std::string& name);

// Deletes every entry of folder that wildcard matches (mask 63) that can be deleted as a file;
// the rest stays. Reports nothing.
void DeleteMatchingFiles(const OpenFolder& folder, std::string_view wildcard);

}  // namespace tolvane
