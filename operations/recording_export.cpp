// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/recording_export.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "catalogue/marked_rows.h"
#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"
#include "operations/export_progress.h"
#include "operations/export_view.h"
#include "operations/output_name.h"
#include "operations/segment_list.h"
#include "platform/disk_services.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/integer_conversion.h"
#include "platform/path_text.h"
#include "platform/text_codec.h"

namespace tolvane {

namespace {

constexpr std::size_t kUnitLength = 3;  // " MB"

std::int32_t recordingTotal(const std::string& sizeText) {
    const std::size_t length = characterCount(sizeText);
    return toInteger(firstCharacters(sizeText, length > kUnitLength ? length - kUnitLength : 0));
}

std::string recordingFolder(const std::string& dataFilePath) {
    std::string folder = directoryPart(dataFilePath);
    if (!folder.empty()) folder.pop_back();
    return folder;
}

// Writing over a segment would destroy it before it is read; links and other names of one file
// are caught by comparing device and inode.
void refuseSegmentAsTarget(const std::string& exportPath, const std::vector<std::string>& segments,
                           const FileSystem& files) {
    FileIdentity target;
    if (!files.identify(exportPath, target)) return;
    for (const std::string& segment : segments) {
        FileIdentity identity;
        if (files.identify(segment, identity) && identity == target) {
            throw IoError(exportPath, "エクスポートファイルの作成",
                          "セグメントファイル '" + segment + "' と同じファイルです");
        }
    }
}

// The state of one recording's copy: the counter and what every step shows.
class RecordingCopy {
public:
    RecordingCopy(const std::string& exportName, std::int32_t total, const std::string& caption,
                  ExportView& view, std::span<std::byte> buffer)
        : m_exportName(exportName),
          m_total(total),
          m_caption(caption),
          m_view(view),
          m_buffer(buffer) {}

    // Returns true when the segment was copied to its end, false when a cancel stopped it.
    bool copySegment(InputFile& segment, OutputFile& target) {
        while (!m_view.cancelled()) {
            if (!copyStep(segment, target)) return true;
        }
        return false;
    }

private:
    // Returns false when the segment has ended.
    bool copyStep(InputFile& segment, OutputFile& target) {
        m_view.processPendingMessages();
        const ExportProgress progress = exportProgress(m_counter, m_total, m_caption);
        m_view.setLabels(m_exportName, progress.label2);
        m_view.setCaption(progress.caption);
        m_view.setProgressPosition(progress.percent);
        const std::size_t copied = target.copyFrom(segment, kExportBlockSize, m_buffer);
        m_counter += static_cast<std::int64_t>(kExportBlockSize);
        return copied != 0;
    }

    const std::string& m_exportName;
    std::int32_t m_total;
    const std::string& m_caption;
    ExportView& m_view;
    std::span<std::byte> m_buffer;
    std::int64_t m_counter = 0;
};

// The picked directory is the recording's own folder, as files: the export file would be joined
// back in as a segment by the next export.
bool isRecordingFolder(const std::string& pickedDir, const std::string& folder,
                       const FileSystem& files) {
    FileIdentity picked;
    FileIdentity recording;
    return files.identify(pickedDir, picked) && files.identify(folder, recording) &&
           picked == recording;
}

// An export file that is being written; unless kept, it goes again, since a file cut short by
// an error would later look finished.
class ExportFile {
public:
    ExportFile(const FileSystem& files, std::string path)
        : m_files(files), m_path(std::move(path)), m_file(files.createForWriting(m_path)) {}
    ~ExportFile() {
        if (!m_kept) {
            m_file.reset();
            (void)m_files.deleteFile(m_path);
        }
    }
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    [[nodiscard]] OutputFile& file() { return *m_file; }

    void closeAndKeep() {
        m_file->close();
        m_kept = true;
    }

private:
    const FileSystem& m_files;
    std::string m_path;
    std::unique_ptr<OutputFile> m_file;
    bool m_kept = false;
};

}  // namespace

RecordingProblem exportRecording(const ExportRow& row, const std::string& pickedDir,
                                 const std::string& rememberedCaption, const DiskServices& services,
                                 ExportView& view, std::span<std::byte> buffer) {
    view.setStatusText(pickedDir + row.exportName);
    const std::string folder = recordingFolder(row.dataFilePath);
    const std::int32_t total = recordingTotal(row.sizeText);
    view.setProgress(0, 100, 1, 0);
    if (RecordingProblem problem = outputNameProblem(row.exportName)) return problem;
    if (isRecordingFolder(pickedDir, folder, services.files)) {
        return RecordingProblem("'" + row.exportName + "': エクスポート先 '" + pickedDir +
                                "' は録画フォルダそのものです");
    }
    const std::string exportPath = pickedDir + row.exportName + ".m2p";
    const std::vector<std::string> segments =
        segmentList(folder, services.search, services.collator);
    if (segments.empty()) {
        RecordingProblem skipped(row.exportName + ": セグメントファイルがありません");
        view.setStatusText(skipped.message());
        return skipped;
    }
    refuseSegmentAsTarget(exportPath, segments, services.files);
    ExportFile target(services.files, exportPath);
    RecordingCopy copy(row.exportName, total, rememberedCaption, view, buffer);
    bool complete = true;
    for (const std::string& segmentPath : segments) {
        if (view.cancelled()) {
            complete = false;
            break;
        }
        const std::unique_ptr<InputFile> segment = services.files.openForReading(segmentPath);
        target.file().reserve(segment->sizeHint());
        complete = copy.copySegment(*segment, target.file());
    }
    // A cancelled export keeps what it copied, but must not pass for a whole one.
    target.closeAndKeep();
    if (!complete)
        return RecordingProblem("'" + exportPath + "': キャンセルしたため不完全なファイルです");
    return {};
}

RunReport exportMarkedRecordings(const RecordingGrid& grid, const std::string& pickedDir,
                                 const std::string& rememberedCaption, const DiskServices& services,
                                 ExportView& view) {
    std::vector<std::byte> buffer(kExportBlockSize);
    RunReport report;
    try {
        forEachMarkedRow(grid, [&](int row) {
            const ExportRow cells{grid.cell(column::Size, row), grid.cell(column::ExportName, row),
                                  grid.cell(column::DataPath, row)};
            report.add(
                exportRecording(cells, pickedDir, rememberedCaption, services, view, buffer));
            return !view.cancelled();
        });
    } catch (...) {
        // The error box tells of the error; the status line keeps what went before it.
        if (!report.empty()) view.setStatusText(report.statusText());
        throw;
    }
    return report;
}

}  // namespace tolvane
