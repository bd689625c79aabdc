// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

namespace tolvane {

class DirectorySearch;
class FileSystem;
class TextCollator;

// The disk as a listing or an export reaches it, and the order of the names found on it; none
// owned.
struct DiskServices {
    const DirectorySearch& search;
    const FileSystem& files;
    // Case-sensitive for sorting the list; ignoring case for the segments of a recording.
    const TextCollator& collator;
};

}  // namespace tolvane
