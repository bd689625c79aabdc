// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "operations/segment_list.h"

#include <algorithm>
#include <utility>

#include "platform/directory_search.h"
#include "platform/file_attributes.h"
#include "platform/path_text.h"
#include "platform/text_collator.h"

namespace tolvane {

void exchangeSort(std::vector<std::string>& paths, const TextCollator& collator) {
    // Keys are computed once and travel with their paths.
    std::vector<std::string> keys;
    keys.reserve(paths.size());
    for (const std::string& path : paths) keys.push_back(collator.sortKey(path));
    for (std::size_t i = 0; i + 1 < paths.size(); ++i) {
        for (std::size_t j = i + 1; j < paths.size(); ++j) {
            if (keys[i] > keys[j]) {
                std::swap(keys[i], keys[j]);
                std::swap(paths[i], paths[j]);
            }
        }
    }
}

std::vector<std::string> segmentList(const std::string& folder, const DirectorySearch& search,
                                     const TextCollator& collator) {
    const std::string prefix = folder + kPathSeparator;
    std::vector<std::string> paths;
    for (const DirectoryEntry& entry : search.find(prefix + "*.m2p", attr::Everything)) {
        paths.push_back(prefix + entry.name);
    }
    exchangeSort(paths, collator);
    if (!paths.empty()) std::rotate(paths.rbegin(), paths.rbegin() + 1, paths.rend());
    return paths;
}

}  // namespace tolvane
