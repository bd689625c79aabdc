// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/recording_deletion.h"

#include "catalogue/recording_grid.h"
#include "operations/recording_folder_removal.h"
#include "platform/file_system.h"

namespace tolvane {

namespace {

constexpr int kMarkColumn = 0;
constexpr int kIndexFileColumn = 10;

void deleteRecording(RecordingGrid& grid, int row, const DirectorySearch& search,
                     const FileSystem& files, DeletionWindows& windows) {
    const std::string indexFilePath = grid.cell(kIndexFileColumn, row);
    // An empty path would make the folder path empty too, which names no recording folder.
    if (indexFilePath.empty()) return;
    RemoveRecordingFolder(recordingFolderPath(indexFilePath), search, files);
    if (files.deleteFile(indexFilePath)) {
        windows.setStatusText(indexFilePath);
        grid.setCell(kMarkColumn, row, "-");
    } else {
        windows.setStatusText("削除失敗 " + indexFilePath);
        grid.setCell(kMarkColumn, row, "x");
    }
}

}  // namespace

void Delete(RecordingGrid& grid, const std::string& indexDir, const DirectorySearch& search,
            const FileSystem& files, DeletionWindows& windows) {
    if (!windows.confirmDeletion()) return;
    const int rowCount = grid.rowCount();
    for (int row = 1; row < rowCount; ++row) {
        if (grid.cell(kMarkColumn, row) == "*") deleteRecording(grid, row, search, files, windows);
    }
    if (!indexDir.empty()) windows.reload(indexDir);
}

}  // namespace tolvane
