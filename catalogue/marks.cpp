// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/marks.h"

#include "catalogue/grid_sort.h"
#include "catalogue/recording_columns.h"
#include "catalogue/recording_grid.h"

namespace tolvane {

// Keeps each row's state as text in the grid's mark column, with no copy elsewhere, so every
// question reads the cell afresh. The bulk functions walk the data rows from 1, leaving the
// heading out, and write through setCell inside a batch. pressCell turns mouse presses into a sort
// or a toggle.
bool isMarked(const RecordingGrid& grid, int row) {
    return grid.cell(column::Mark, row) == kMarked;
}

RowLook rowLook(const RecordingGrid& grid, int row) {
    const std::string& mark = grid.cell(column::Mark, row);
    if (mark == kMarked) return RowLook::Marked;
    if (mark == kDeletedMark) return RowLook::Deleted;
    if (mark == kDeletionFailedMark) return RowLook::DeletionFailed;
    return RowLook::Plain;
}

// Two toggles don't restore a deletion's mark: "-" becomes "*", then "".
void toggleMark(RecordingGrid& grid, int row) {
    grid.setCell(column::Mark, row, isMarked(grid, row) ? std::string() : std::string(kMarked));
}

bool isRecordingRow(const RecordingGrid& grid, int row) {
    // The range tests come first, so cell() is asked only for rows the grid has.
    return row >= 1 && row < grid.rowCount() && !grid.cell(column::IndexPath, row).empty();
}

bool holdsRecordings(const RecordingGrid& grid) {
    for (int row = 1; row < grid.rowCount(); ++row) {
        if (isRecordingRow(grid, row)) return true;
    }
    return false;
}

void markAllRecordings(RecordingGrid& grid) {
    const GridChangeBatch batch(grid);
    for (int row = 1; row < grid.rowCount(); ++row) {
        // A row marked "x" passes this test and becomes "*" again.
        if (isRecordingRow(grid, row) && grid.cell(column::Mark, row) != kDeletedMark) {
            grid.setCell(column::Mark, row, std::string(kMarked));
        }
    }
}

void unmarkAll(RecordingGrid& grid) {
    const GridChangeBatch batch(grid);
    for (int row = 1; row < grid.rowCount(); ++row) {
        if (isMarked(grid, row)) grid.setCell(column::Mark, row, std::string());
    }
}

void pressCell(RecordingGrid& grid, int column, int row, bool leftButton,
               const TextCollator& collator) {
    if (column < 0 || column >= RecordingGrid::kColumnCount || row < 0 || row >= grid.rowCount()) {
        return;
    }
    // Row 0 passed the range check above, so headings must be split off before toggling.
    if (row == 0) {
        sort(grid, column, collator);
    } else if (leftButton) {
        toggleMark(grid, row);
    }
}

}  // namespace tolvane
