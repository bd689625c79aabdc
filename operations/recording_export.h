// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "operations/recording_problem.h"
#include "operations/run_report.h"

namespace tolvane {

class ExportView;
class RecordingGrid;
struct DiskServices;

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
// once it is whole. Returns the problem of a recording that gets no whole export file: an
// export name that is no plain file name, a picked directory that is the recording's own folder
// or has less free space than the segments hold, no segment files (nothing is written for
// these), or a cancel (what was copied takes the name only where no file has it). Throws
// IoError or ConversionError; every file is closed by then, nothing cut short by the error is
// left, and an earlier file of the name is as it was.
RecordingProblem exportRecording(const ExportRow& row, const std::string& pickedDir,
                                 const std::string& rememberedCaption, const DiskServices& services,
                                 ExportView& view, std::span<std::byte> buffer);

// Exports every row marked exactly "*" from top to bottom, the row count taken once; stops after
// a recording whose export ended cancelled. Returns the problems of the recordings that got no
// whole export file; when an error ends the run, they are left in the status line.
RunReport exportMarkedRecordings(const RecordingGrid& grid, const std::string& pickedDir,
                                 const std::string& rememberedCaption, const DiskServices& services,
                                 ExportView& view);

}  // namespace tolvane
