// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolvane {

class DirectorySearch;
class FileSystem;
class TextCollator;

// What `tolvane-list --check` finds wrong in a directory of recordings, reading only.

// One fault: the index file or folder it concerns and why it is named.
struct ArchiveFinding {
    std::string path;
    std::string reason;
};

// How far the segments' total may be from the index file's size before it is named.
inline constexpr std::int64_t kSegmentSizeTolerance = 1048576;

// The faults of dir (empty or ending in "/"), in four groups, each in the byte order of its
// paths: index files that cannot be read or whose folder or data file is missing; folders that
// no index file names, with the bytes their files hold; folders that several index files name;
// recordings with folder and data file whose segments (segmentList, ordered by segmentCollator)
// cannot be read or total more than kSegmentSizeTolerance away from the index file's size.
[[nodiscard]] std::vector<ArchiveFinding> checkArchive(const std::string& dir,
                                                       const DirectorySearch& search,
                                                       const FileSystem& files,
                                                       const TextCollator& segmentCollator);

// The finding as one line: its path, a tab, its reason, both escaped as a list cell, and LF.
[[nodiscard]] std::string findingLine(const ArchiveFinding& finding);

}  // namespace tolvane
