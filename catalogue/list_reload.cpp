// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/list_reload.h"

#include "catalogue/recording_grid.h"
#include "catalogue/svi_read.h"

namespace tolvane {

namespace {

void clearRow(RecordingGrid& grid, int row) {
    for (int column = 0; column < RecordingGrid::kColumnCount; ++column) {
        grid.setCell(column, row, std::string());
    }
}

}  // namespace

std::optional<ListingReport> reload(RecordingGrid& grid, const std::string& dir,
                                    const DiskServices& services) {
    grid.setRowCount(2);
    std::optional<ListingReport> report = SviRead(grid, dir, services);
    // A listing that finds nothing leaves row 1 alone; after a reload it would still name, and
    // with its mark offer to the operations, a recording of the earlier listing.
    if (!report) clearRow(grid, 1);
    return report;
}

}  // namespace tolvane
