// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/text_collator.h"

namespace tolvane {

class DirectorySearch;

// The collator segmentList orders with: the user's locale, letter case ignored, runs of digits
// by their value, so that N_10.m2p follows N_9.m2p.
[[nodiscard]] std::unique_ptr<TextCollator> makeSegmentCollator();

// Returns the full paths of the entries folder + "/*.m2p" yields (mask 63), ordered as the export
// joins them: ascending by exchangeSort below (equal paths never exchanged), then the last entry
// moved to the front. With makeSegmentCollator's collator a recording of N.m2p, N_1.m2p, ...
// joins in that order.
[[nodiscard]] std::vector<std::string> segmentList(const std::string& folder,
                                                   const DirectorySearch& search,
                                                   const TextCollator& collator);

// Orders paths ascending as exchanging entries i < j whenever i's key orders after j's does
// (exchangeOrderOfKeys), so equal paths keep no fixed order among themselves.
void exchangeSort(std::vector<std::string>& paths, const TextCollator& collator);

}  // namespace tolvane
