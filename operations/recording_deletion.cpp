// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/recording_deletion.h"

#include <utility>

#include "catalogue/marked_rows.h"
#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"
#include "operations/recording_folder_removal.h"
#include "operations/run_report.h"
#include "platform/file_system.h"

namespace tolvane {

namespace {

void deleteRecording(RecordingGrid& grid, int row, const DirectorySearch& search,
                     const FileSystem& files, DeletionWindows& windows, RunReport& report) {
    const std::string indexFilePath = grid.cell(column::IndexPath, row);
    // An empty path would make the folder path empty too, which names no recording folder.
    if (indexFilePath.empty()) return;
    const std::string folder = recordingFolderPath(indexFilePath);
    // An index file whose folder stays would leave that folder behind with nothing naming it.
    std::string failure;
    if (!RemoveRecordingFolder(folder, search, files)) {
        failure = "削除失敗 " + folder;
    } else if (files.deleteFile(indexFilePath)) {
        windows.setStatusText(indexFilePath);
        grid.setCell(column::Mark, row, "-");
        return;
    } else {
        failure = "削除失敗 " + indexFilePath;
    }
    windows.setStatusText(failure);
    grid.setCell(column::Mark, row, "x");
    report.add(std::move(failure));
}

}  // namespace

std::string Delete(RecordingGrid& grid, const std::string& indexDir, const DirectorySearch& search,
                   const FileSystem& files, DeletionWindows& windows) {
    if (!windows.confirmDeletion()) return {};
    RunReport report;
    forEachMarkedRow(grid,
                     [&](int row) { deleteRecording(grid, row, search, files, windows, report); });
    if (!indexDir.empty()) {
        windows.reload(indexDir);
        if (!report.empty()) windows.setStatusText(report.statusText());
    }
    return report.errorText();
}

}  // namespace tolvane
