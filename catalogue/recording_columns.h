// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/index_record.h"

namespace tolvane {

// The columns of the recording list and the texts a listing puts into them.
namespace column {
inline constexpr int Mark = 0;
inline constexpr int Channel = 1;
inline constexpr int Station = 2;
inline constexpr int Title = 3;
inline constexpr int Date = 4;
inline constexpr int StartTime = 5;
inline constexpr int Duration = 6;
inline constexpr int Size = 7;
inline constexpr int User = 8;
inline constexpr int ExportName = 9;
inline constexpr int IndexPath = 10;
inline constexpr int DataPath = 11;
inline constexpr int Filler = 12;
}  // namespace column

// Whether the user may edit a data row's cell of column in place: every column but the mark and
// the two paths, which deletion and export act on.
[[nodiscard]] bool isEditableColumn(int column);

// The heading of a column after a listing, without marker; empty for column::Mark and
// column::Filler.
[[nodiscard]] std::string columnHeading(int column);

// The text of column::Channel to column::User for a record; empty for any other column.
[[nodiscard]] std::string recordColumnText(const IndexRecord& record, int column);

// The title with each ASCII character that a file name cannot hold, and each control code,
// replaced by "_". Bytes of multibyte characters are never touched.
[[nodiscard]] std::string fileNameSafe(std::string_view title);

// The name the recorder gives a recording's folder and data file: the index file name's first
// 15 characters.
[[nodiscard]] std::string recordingBaseName(std::string_view indexFileName);

// The longest export name in bytes: a file name holds 255 bytes, and ".m2p" or the encoder's
// extension take 4 of them.
inline constexpr std::size_t kExportNameBytes = 251;

// column::ExportName: fileNameSafe(title) + "_" + the first 15 characters of the index file name,
// the title cut at a character boundary where the whole would be longer than kExportNameBytes.
[[nodiscard]] std::string exportName(std::string_view title, std::string_view indexFileName);

// column::DataPath: dir + base + "/" + base + ".m2p", base being recordingBaseName(indexFileName).
[[nodiscard]] std::string dataFilePath(std::string_view dir, std::string_view indexFileName);

}  // namespace tolvane
