// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

namespace tolvane {

class RecordingGrid;
struct CatalogueServices;

// Lists dir anew: cuts the grid to the heading and one row, then SviRead. Returns the status
// text, or nullopt when nothing matched, so the status line keeps its text. Throws what SviRead
// throws.
std::optional<std::string> reload(RecordingGrid& grid, const std::string& dir,
                                  const CatalogueServices& services);

}  // namespace tolvane
