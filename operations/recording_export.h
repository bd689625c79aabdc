// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "operations/run_report.h"

namespace tolvane {

class DirectorySearch;
class ExportView;
class FileSystem;
class RecordingGrid;
class TextCollator;

// The platform services an export reaches the disk through; none owned.
struct ExportServices {
    const DirectorySearch& search;
    const FileSystem& files;
    const TextCollator& collator;
};

// The cells of one row that its export reads: column::Size, column::ExportName and
// column::DataPath.
struct ExportRow {
    std::string sizeText;
    std::string exportName;
    std::string dataFilePath;
};

inline constexpr std::size_t kExportBlockSize = 524288;

// Joins the row's segment files into pickedDir + export name + ".m2p", one block of buffer
// (kExportBlockSize bytes) per copy step; the file takes that name, replacing a file of it, only
// once it is whole. Returns the message for a recording that gets no whole export file: an
// export name that is no plain file name, a picked directory that is the recording's own folder
// or has less free space than the segments hold, no segment files (nothing is written for
// these), or a cancel (what was copied takes the name only where no file has it). Throws
// IoError or ConversionError; every file is closed by then, nothing cut short by the error is
// left, and an earlier file of the name is as it was.
std::optional<std::string> exportRecording(const ExportRow& row, const std::string& pickedDir,
                                           const std::string& rememberedCaption,
                                           const ExportServices& services, ExportView& view,
                                           std::span<std::byte> buffer);

// Exports every row marked exactly "*" from top to bottom, the row count taken once; stops after
// a recording whose export ended cancelled. Returns the messages of the recordings that got no
// whole export file; when an error ends the run, they are left in the status line.
RunReport exportMarkedRecordings(const RecordingGrid& grid, const std::string& pickedDir,
                                 const std::string& rememberedCaption,
                                 const ExportServices& services, ExportView& view);

}  // namespace tolvane
