// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Any bytes as the leading block of an index file: decoding and every column text stay within
// the block and give valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <span>

#include "catalogue/index_record.h"
#include "catalogue/recording_columns.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolvane;
    const IndexRecord record =
        decodeIndexRecord(std::span(reinterpret_cast<const std::byte*>(data), size));
    for (int column = column::Mark; column <= column::Filler; ++column) {
        fuzz::require(fuzz::isValidUtf8(recordColumnText(record, column)),
                      "column text is valid UTF-8");
    }
    const std::string name = exportName(record.ProgrammeTitle, record.UserName);
    fuzz::require(fuzz::isValidUtf8(name), "export name is valid UTF-8");
    const std::string title = fileNameSafe(record.ProgrammeTitle);
    const std::size_t kept = name.size() - recordingBaseName(record.UserName).size() - 1;
    fuzz::require(title.starts_with(name.substr(0, kept)), "export name keeps the title's front");
    fuzz::require(kept == title.size() || name.size() <= kExportNameBytes,
                  "only a title too long for a file name is cut");
    return 0;
}
