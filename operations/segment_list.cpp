// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/segment_list.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "catalogue/exchange_order.h"
#include "platform/directory_search.h"
#include "platform/file_attributes.h"
#include "platform/path_text.h"
#include "platform/text_collator.h"

namespace tolvane {

// Builds the order in which segment files are joined: the matching names are listed, sorted by
// collation key, and the last one is then brought to the front. The sort works on positions, so
// the paths move only once the order is known.
std::unique_ptr<TextCollator> makeSegmentCollator() {
    return makeLocaleCollator(LetterCase::Ignored, DigitRuns::ByValue);
}

void exchangeSort(std::vector<std::string>& paths, const TextCollator& collator) {
    const std::vector<std::string_view> texts(paths.begin(), paths.end());
    // The keys are read through views into paths, so the whole order must be computed before the
    // loop below moves the strings out.
    const std::vector<int> order = exchangeOrderOfKeys(collator.sortKeys(texts), false);
    std::vector<std::string> sorted;
    sorted.reserve(paths.size());
    for (const int position : order)
        sorted.push_back(std::move(paths[static_cast<std::size_t>(position)]));
    paths = std::move(sorted);
}

std::vector<std::string> segmentList(const std::string& folder, const DirectorySearch& search,
                                     const TextCollator& collator) {
    const std::string prefix = folder + kPathSeparator;
    std::vector<std::string> paths;
    for (const DirectoryEntry& entry : search.find(prefix + "*.m2p", attr::Everything)) {
        paths.push_back(prefix + entry.name);
    }
    exchangeSort(paths, collator);
    // Sorted N_1, N_2, N becomes N, N_1, N_2. The check is needed because rbegin() + 1 is invalid
    // on an empty list.
    if (!paths.empty()) std::rotate(paths.rbegin(), paths.rbegin() + 1, paths.rend());
    return paths;
}

}  // namespace tolvane
