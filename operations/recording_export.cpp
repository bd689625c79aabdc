// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/recording_export.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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
#include "platform/output_directory.h"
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
void refuseSegmentAsTarget(const OutputDirectory& directory, const std::string& name,
                           const std::vector<std::string>& segments, const FileSystem& files) {
    FileIdentity target;
    if (!directory.identifyEntry(name, target)) return;
    for (const std::string& segment : segments) {
        FileIdentity identity;
        if (files.identify(segment, identity) && identity == target) {
            throw IoError(directory.path() + name, "エクスポートファイルの作成",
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
bool isRecordingFolder(const OutputDirectory& directory, const std::string& folder,
                       const FileSystem& files) {
    FileIdentity picked;
    FileIdentity recording;
    return directory.identify(picked) && files.identify(folder, recording) && picked == recording;
}

// "3,072.5 MB": megabytes of 1,048,576 bytes with a tenth, rounded up for what is needed and
// down for what is free, so that a refusal never shows two equal figures.
std::string megabyteText(std::uint64_t bytes, bool roundUp) {
    constexpr std::uint64_t kMegabyte = 1048576;
    const std::uint64_t scaled = bytes * 10;
    const std::uint64_t tenths =
        roundUp ? (scaled + kMegabyte - 1) / kMegabyte : scaled / kMegabyte;
    std::string whole = std::to_string(tenths / 10);
    for (std::size_t at = whole.size(); at > 3; at -= 3) whole.insert(at - 3, ",");
    return whole + "." + std::to_string(tenths % 10) + " MB";
}

// The export file is written in full beside the earlier one before it takes its place, so the
// segments' whole size must be free.
RecordingProblem spaceProblem(const std::string& exportName,
                              const std::vector<std::string>& segments,
                              const OutputDirectory& directory, const FileSystem& files) {
    const std::optional<std::uint64_t> free = directory.freeSpace();
    if (!free) return {};
    std::uint64_t needed = 0;
    for (const std::string& segment : segments) needed += files.fileSize(segment);
    if (needed <= *free) return {};
    return RecordingProblem("'" + exportName + "': エクスポート先の空き容量が足りません（必要 " +
                            megabyteText(needed, true) + "、空き " + megabyteText(*free, false) +
                            "）: '" + directory.path() + "'");
}

// The picked directory, opened when the first recording needs it and held from then on, so that
// every export file of the run lands in the directory first found under that path.
class PickedDirectory {
public:
    PickedDirectory(const FileSystem& files, std::string path)
        : m_files(files), m_path(std::move(path)) {}

    [[nodiscard]] const std::string& path() const { return m_path; }

    [[nodiscard]] const OutputDirectory& held() {
        if (!m_directory) m_directory = m_files.openOutputDirectory(m_path);
        return *m_directory;
    }

private:
    const FileSystem& m_files;
    std::string m_path;
    std::unique_ptr<OutputDirectory> m_directory;
};

// Tells the view that a recording's copy has ended, on every way out of it.
class CopyEnd {
public:
    explicit CopyEnd(ExportView& view) : m_view(view) {}
    ~CopyEnd() { m_view.copyEnded(); }
    CopyEnd(const CopyEnd&) = delete;
    CopyEnd& operator=(const CopyEnd&) = delete;

private:
    ExportView& m_view;
};

// Copies the segments in order until a cancel; returns false when one stopped the copy.
bool copySegments(const std::vector<std::string>& segments, RecordingCopy& copy, OutputFile& target,
                  const FileSystem& files, ExportView& view) {
    const CopyEnd end(view);
    for (const std::string& segmentPath : segments) {
        if (view.cancelled()) return false;
        const std::unique_ptr<InputFile> segment = files.openForReading(segmentPath);
        target.reserve(segment->sizeHint());
        if (!copy.copySegment(*segment, target)) return false;
    }
    return true;
}

// A cancelled export keeps what it copied only where it harms no earlier file, and must not
// pass for a whole one.
RecordingProblem cancelledExport(PendingOutputFile& target, const std::string& exportPath) {
    if (target.placeUnlessTaken()) {
        return RecordingProblem("'" + exportPath + "': キャンセルしたため不完全なファイルです");
    }
    return RecordingProblem("'" + exportPath +
                            "': キャンセルしたため、前からあるファイルをそのまま残しました");
}

RecordingProblem exportInto(PickedDirectory& picked, const ExportRow& row,
                            const std::string& rememberedCaption, const DiskServices& services,
                            ExportView& view, std::span<std::byte> buffer) {
    view.setStatusText(picked.path() + row.exportName);
    const std::string folder = recordingFolder(row.dataFilePath);
    const std::int32_t total = recordingTotal(row.sizeText);
    view.setProgress(0, 100, 1, 0);
    if (RecordingProblem problem = outputNameProblem(row.exportName)) return problem;
    const std::vector<std::string> segments =
        segmentList(folder, services.search, services.collator);
    if (segments.empty()) {
        RecordingProblem skipped(row.exportName + ": セグメントファイルがありません");
        view.setStatusText(skipped.message());
        return skipped;
    }
    const OutputDirectory& directory = picked.held();
    if (isRecordingFolder(directory, folder, services.files)) {
        return RecordingProblem("'" + row.exportName + "': エクスポート先 '" + picked.path() +
                                "' は録画フォルダそのものです");
    }
    const std::string name = row.exportName + ".m2p";
    refuseSegmentAsTarget(directory, name, segments, services.files);
    if (RecordingProblem problem =
            spaceProblem(row.exportName, segments, directory, services.files)) {
        view.setStatusText(problem.message());
        return problem;
    }
    const std::unique_ptr<PendingOutputFile> target = directory.create(name);
    RecordingCopy copy(row.exportName, total, rememberedCaption, view, buffer);
    if (!copySegments(segments, copy, *target, services.files, view)) {
        return cancelledExport(*target, picked.path() + name);
    }
    target->replaceExisting();
    return {};
}

}  // namespace

RecordingProblem exportRecording(const ExportRow& row, const std::string& pickedDir,
                                 const std::string& rememberedCaption, const DiskServices& services,
                                 ExportView& view, std::span<std::byte> buffer) {
    PickedDirectory picked(services.files, pickedDir);
    return exportInto(picked, row, rememberedCaption, services, view, buffer);
}

RunReport exportMarkedRecordings(const RecordingGrid& grid, const std::string& pickedDir,
                                 const std::string& rememberedCaption, const DiskServices& services,
                                 ExportView& view) {
    std::vector<std::byte> buffer(kExportBlockSize);
    PickedDirectory picked(services.files, pickedDir);
    RunReport report;
    try {
        forEachMarkedRow(grid, [&](int row) {
            const ExportRow cells{grid.cell(column::Size, row), grid.cell(column::ExportName, row),
                                  grid.cell(column::DataPath, row)};
            report.add(exportInto(picked, cells, rememberedCaption, services, view, buffer));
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
