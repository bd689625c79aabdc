// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>

#include "catalogue/recording_grid.h"

namespace tolvane {

// The width that gives column 12 the grid's spare width: the client width minus the laid-out
// width of column 0 and the columns from leftColumn (the leftmost one in view, at least 1)
// through 12, each with its 1-pixel line and column 12 counted as 0; 0 when nothing is spare.
[[nodiscard]] int ColWidthAdjustment(const std::array<int, RecordingGrid::kColumnCount>& widths,
                                     int leftColumn, int clientWidth);

}  // namespace tolvane
