// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace tolvane {

class RecordingGrid;

// A cell with tab, line feed, carriage return and backslash written as \t, \n, \r and \\.
[[nodiscard]] std::string escapeCell(std::string_view text);

// One line per row from first to the last row, cells separated by tabs, each line ended by LF.
[[nodiscard]] std::string gridText(const RecordingGrid& grid, int lastRow);

}  // namespace tolvane
