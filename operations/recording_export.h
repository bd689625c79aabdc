// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <span>
#include <string>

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
// (kExportBlockSize bytes) per copy step. A recording without segment files gets no export
// file, only a status text. Throws IoError or ConversionError; every file is closed by then.
void exportRecording(const ExportRow& row, const std::string& pickedDir,
                     const std::string& rememberedCaption, const ExportServices& services,
                     ExportView& view, std::span<std::byte> buffer);

// Exports every row marked exactly "*" from top to bottom, the row count taken once; stops after
// a recording whose export ended cancelled.
void exportMarkedRecordings(const RecordingGrid& grid, const std::string& pickedDir,
                            const std::string& rememberedCaption, const ExportServices& services,
                            ExportView& view);

}  // namespace tolvane
