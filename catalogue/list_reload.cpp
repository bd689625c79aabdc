// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/list_reload.h"

#include "catalogue/recording_grid.h"
#include "catalogue/svi_read.h"

namespace tolvane {

std::optional<ListingReport> reload(RecordingGrid& grid, const std::string& dir,
                                    const CatalogueServices& services) {
    grid.setRowCount(2);
    return SviRead(grid, dir, services);
}

}  // namespace tolvane
