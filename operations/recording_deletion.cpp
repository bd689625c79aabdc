// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/recording_deletion.h"

#include <utility>

#include "catalogue/marked_rows.h"
#include "catalogue/marks.h"
#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"
#include "operations/recording_folder_removal.h"
#include "operations/run_report.h"
#include "platform/file_system.h"
#include "platform/integer_conversion.h"

namespace tolvane {

namespace {

// What the rows of one run came to.
struct DeletionCounts {
    int deleted = 0;
    int failed = 0;
};

void deleteRecording(RecordingGrid& grid, int row, const DirectorySearch& search,
                     const FileSystem& files, DeletionWindows& windows, RunReport& report,
                     DeletionCounts& counts) {
    const std::string indexFilePath = grid.cell(column::IndexPath, row);
    // An empty path would make the folder path empty too, which names no recording folder.
    if (indexFilePath.empty()) return;
    const std::string folder = recordingFolderPath(indexFilePath);
    // An index file whose folder stays would leave that folder behind with nothing naming it.
    RecordingProblem failure;
    if (!RemoveRecordingFolder(folder, search, files)) {
        failure = RecordingProblem("削除失敗 " + folder);
    } else if (files.deleteFile(indexFilePath)) {
        windows.setStatusText(indexFilePath);
        grid.setCell(column::Mark, row, std::string(kDeletedMark));
        ++counts.deleted;
        return;
    } else {
        failure = RecordingProblem("削除失敗 " + indexFilePath);
    }
    windows.setStatusText(failure.message());
    grid.setCell(column::Mark, row, std::string(kDeletionFailedMark));
    report.add(std::move(failure));
    ++counts.failed;
}

// Without a reload the rows stay, so the status line sums them up; one failure is also named.
std::string summary(const DeletionCounts& counts, const RunReport& report) {
    std::string text = toText(counts.deleted) + " 件を削除しました";
    if (counts.failed > 0) text += "、" + toText(counts.failed) + " 件は削除できませんでした";
    if (counts.failed == 1) text += " (" + report.messages().front() + ")";
    return text;
}

}  // namespace

RunReport deleteMarkedRecordings(RecordingGrid& grid, const std::string& indexDir,
                                 const DirectorySearch& search, const FileSystem& files,
                                 DeletionWindows& windows) {
    if (!windows.confirmDeletion()) return {};
    RunReport report;
    DeletionCounts counts;
    forEachMarkedRow(
        grid, [&](int row) { deleteRecording(grid, row, search, files, windows, report, counts); });
    if (!indexDir.empty()) {
        windows.reload(indexDir);
        if (!report.empty()) windows.setStatusText(report.statusText());
    } else if (counts.deleted + counts.failed > 0) {
        windows.setStatusText(summary(counts, report));
    }
    return report;
}

}  // namespace tolvane
