// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "catalogue/index_record.h"

namespace tolvane {

// Lays an IndexRecord out as the 8,192-byte block of an index file (texts encoded as CP932;
// a text too long for its field is cut). For the sample generator and test fixtures.
[[nodiscard]] std::string encodeIndexRecord(const IndexRecord& record);

// Writes encodeIndexRecord(record) to path; throws std::runtime_error on failure.
void writeIndexFile(const std::string& path, const IndexRecord& record);

}  // namespace tolvane
