// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

namespace tolvane {

class RecordingGrid;
struct CatalogueServices;

// Lists the index files dir + "*.svi" (dir empty or ending in "/") into the grid, one row each,
// then sorts by column 10. Returns the new status text, or nullopt when nothing matched and
// nothing changed. An index file that fails to read throws its IoError: rows filled before it
// keep their texts, and its own row (mark, columns 10 and 11 set) and the spare row behind it
// stay, so the list shows where the listing stopped.
std::optional<std::string> SviRead(RecordingGrid& grid, const std::string& dir,
                                   const CatalogueServices& services);

}  // namespace tolvane
