// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/recording_deletion.h"

#include <memory>
#include <utility>

#include "catalogue/folder_sharers.h"
#include "catalogue/marked_rows.h"
#include "catalogue/marks.h"
#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"
#include "catalogue/svi_read.h"
#include "operations/recording_folder_removal.h"
#include "operations/run_report.h"
#include "platform/directory_search.h"
#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "platform/integer_conversion.h"
#include "platform/open_folder.h"
#include "platform/path_text.h"

namespace tolvane {

namespace {

// What the rows of one run came to.
struct DeletionCounts {
    int deleted = 0;
    int failed = 0;
};

// How one row's deletion ended: the status text, whether the index file went, and whether the
// run's report tells of it too.
struct RowOutcome {
    std::string text;
    bool deleted = false;
    bool reported = true;
};

// The directory is opened once: the folder's walk and the index file's deletion both go
// relative to it. A folder that another index file names stays for that one's recording.
RowOutcome removeRecording(const std::string& indexFilePath, FolderSharers& sharing,
                           const FileSystem& files) {
    const std::string indexName = fileNamePart(indexFilePath);
    const std::string folderName = recordingBaseName(indexName);
    const std::string indexDir = directoryPart(indexFilePath);
    const std::unique_ptr<OpenFolder> directory = files.openFolder(indexDir);
    if (!directory) return {"削除失敗 " + indexFilePath};
    const std::vector<std::string> sharers = sharing.others(indexDir, indexName);
    const std::string sharer = sharers.empty() ? std::string() : indexDir + sharers.front();
    // An index file whose folder stays would leave that folder behind with nothing naming it.
    if (sharer.empty() && !RemoveRecordingFolder(*directory, folderName)) {
        return {"削除失敗 " + recordingFolderPath(indexFilePath)};
    }
    if (!directory->deleteFile(indexName)) return {"削除失敗 " + indexFilePath};
    sharing.forget(indexDir, indexName);
    if (sharer.empty()) return {indexFilePath, true, false};
    // The kept folder comes first: a status line too short for the whole still tells it.
    return {"フォルダー " + recordingFolderPath(indexFilePath) + " は " + sharer +
                " も使っているので残し、" + indexFilePath + " だけを削除しました",
            true};
}

void deleteRecording(RecordingGrid& grid, int row, FolderSharers& sharing, const FileSystem& files,
                     DeletionWindows& windows, RunReport& report, DeletionCounts& counts) {
    const std::string indexFilePath = grid.cell(column::IndexPath, row);
    // An empty path would make the folder path empty too, which names no recording folder.
    if (indexFilePath.empty()) return;
    RowOutcome outcome = removeRecording(indexFilePath, sharing, files);
    windows.setStatusText(outcome.text);
    grid.setCell(column::Mark, row,
                 std::string(outcome.deleted ? kDeletedMark : kDeletionFailedMark));
    ++(outcome.deleted ? counts.deleted : counts.failed);
    if (outcome.reported) report.add(RecordingProblem(std::move(outcome.text)));
}

// Without a reload the rows stay, so the status line sums them up; one reported row is also
// named.
std::string summary(const DeletionCounts& counts, const RunReport& report) {
    std::string text = toText(counts.deleted) + " 件を削除しました";
    if (counts.failed > 0) text += "、" + toText(counts.failed) + " 件は削除できませんでした";
    if (report.messages().size() == 1) text += " (" + report.messages().front() + ")";
    return text;
}

}  // namespace

RunReport deleteMarkedRecordings(RecordingGrid& grid, const std::string& indexDir,
                                 const DirectorySearch& search, const FileSystem& files,
                                 DeletionWindows& windows) {
    if (!windows.confirmDeletion()) return {};
    RunReport report;
    DeletionCounts counts;
    FolderSharers sharing(search);
    forEachMarkedRow(grid, [&](int row) {
        deleteRecording(grid, row, sharing, files, windows, report, counts);
    });
    if (!indexDir.empty()) {
        windows.reload(indexDir);
        if (!report.empty()) windows.setStatusText(report.statusText());
    } else if (counts.deleted + counts.failed > 0) {
        windows.setStatusText(summary(counts, report));
    }
    return report;
}

}  // namespace tolvane
