// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace tolvane {

class DirectorySearch;
class TextCollator;

// Returns the full paths of the entries folder + "/*.m2p" yields (mask 63), ordered as the export
// joins them: ascending by exchangeSort below (equal paths never exchanged), then the last entry
// moved to the front.
[[nodiscard]] std::vector<std::string> segmentList(const std::string& folder,
                                                   const DirectorySearch& search,
                                                   const TextCollator& collator);

// Orders paths ascending as exchanging entries i < j whenever i's key orders after j's does
// (exchangeOrderOfKeys), so equal paths keep no fixed order among themselves.
void exchangeSort(std::vector<std::string>& paths, const TextCollator& collator);

}  // namespace tolvane
