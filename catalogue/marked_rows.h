// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <concepts>
#include <type_traits>

#include "catalogue/marks.h"
#include "catalogue/recording_grid.h"

namespace tolvane {

// The walk every operation makes over the recording list: visit(row) for each data row marked
// "*", top to bottom. The row count is taken once before the first row, so rows added by a visit
// are not walked; a list cut short by a visit ends the walk at its new end. Each mark is read when
// its row comes up, so a visit that changes a later row's mark decides whether it is visited.
// A visit returning false ends the walk; a visit returning nothing never does.
template <std::invocable<int> Visit>
void forEachMarkedRow(const RecordingGrid& grid, Visit&& visit) {
    const int rowCount = grid.rowCount();
    for (int row = 1; row < rowCount && row < grid.rowCount(); ++row) {
        if (!isMarked(grid, row)) continue;
        if constexpr (std::is_void_v<std::invoke_result_t<Visit&, int>>) {
            visit(row);
        } else if (!visit(row)) {
            return;
        }
    }
}

}  // namespace tolvane
