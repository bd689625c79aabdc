// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "operations/run_report.h"

namespace tolvane {

class DirectorySearch;
class FileSystem;
class RecordingGrid;

// The window operations the deletion needs.
class DeletionWindows {
public:
    virtual ~DeletionWindows() = default;

    // The box "選択したファイルを削除します" (caption "削除", OK and Cancel); true for OK.
    virtual bool confirmDeletion() = 0;
    virtual void setStatusText(const std::string& text) = 0;

    // Cuts the list to two rows and lists directory anew.
    virtual void reload(const std::string& directory) = 0;
};

// After one confirmation, removes the recording folder and the index file of every row marked
// exactly "*", marking it "-" or "x", then reloads from indexDir when that is not empty. An
// index file whose folder could not be removed entirely stays, marked "x". A folder that another
// index file of the directory names stays for that one: only the row's index file goes, marked
// "-", and the row is told as the failed ones are. A marked row without
// an index file path names no recording and is passed over. As the reload replaces marks and
// status, the rows that failed are told afterwards: the status line names the one, or their
// number, and the returned report's errorText() is what the error box lists.
// Without a reload the status line ends with how many rows were deleted and how many failed.
RunReport deleteMarkedRecordings(RecordingGrid& grid, const std::string& indexDir,
                                 const DirectorySearch& search, const FileSystem& files,
                                 DeletionWindows& windows);

}  // namespace tolvane
