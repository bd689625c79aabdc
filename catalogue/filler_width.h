// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>

#include "catalogue/recording_grid.h"

namespace tolvane {

// The width that gives column::Filler, the last column, the grid's spare width: the client
// width minus the widths of column::Mark and of the columns from leftColumn (the leftmost one
// in view, at least 1) through column::Filler, each with its 1-pixel grid line and
// column::Filler's own width counted as 0; 0 when nothing is spare.
[[nodiscard]] int fillerWidth(const std::array<int, RecordingGrid::kColumnCount>& widths,
                              int leftColumn, int clientWidth);

}  // namespace tolvane
