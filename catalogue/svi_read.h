// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

class RecordingGrid;
struct DiskServices;

// What a listing tells the user.
struct ListingReport {
    // The number of recordings read, one row each.
    int read = 0;
    // The count of recordings read; when one entry could not be read, followed by its error,
    // when more could not, by their number.
    std::string statusText;
    // Empty, or each entry that could not be read, one a line, when there were more than one.
    std::string errorText;
    // The error of each entry that could not be read, in the order of the search.
    std::vector<std::string> failures;
};

// The index files of a directory, searched for with attr::Everything.
inline constexpr std::string_view kIndexFileWildcard = "*.svi";

// Lists the index files dir + "*.svi" (dir empty or ending in "/") into the grid, one row each,
// then sorts by column::IndexPath. An entry that cannot be read (a folder, a pipe, a dangling link,
// an unreadable file) gets no row and is reported; the listing goes on with the next. Returns
// nullopt when nothing matched and nothing changed.
std::optional<ListingReport> SviRead(RecordingGrid& grid, const std::string& dir,
                                     const DiskServices& services);

}  // namespace tolvane
