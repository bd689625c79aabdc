// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

namespace tolvane {

class RecordingGrid;
struct DiskServices;
struct ListingReport;

// Lists dir anew: cuts the grid to the heading and one row, then SviRead. Returns what the
// listing reports, or nullopt when nothing matched: the status line then keeps its text and row 1
// is emptied, mark included, the heading staying as it was.
std::optional<ListingReport> reload(RecordingGrid& grid, const std::string& dir,
                                    const DiskServices& services);

}  // namespace tolvane
