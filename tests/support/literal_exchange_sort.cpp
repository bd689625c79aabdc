// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tests/support/literal_exchange_sort.h"

#include <numeric>
#include <utility>

#include "catalogue/recording_grid.h"
#include "platform/text_collator.h"

namespace tolvane::test {

namespace {

// Sorts by exchange, once over grid rows and once over plain keys, with this one rule deciding
// both. Equal items are not swapped in either direction, though an exchange of other rows may
// still carry them past each other.
bool swaps(int comparison, bool descending) {
    return descending ? comparison < 0 : comparison > 0;
}

}  // namespace

void literalExchangeSort(RecordingGrid& grid, int col, bool descending,
                         const TextCollator& collator) {
    // Row 0 holds the headings, so n is also the last data row; with headings alone it is 0 and
    // neither loop runs.
    const int n = grid.rowCount() - 1;
    for (int i = 1; i <= n - 1; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            if (swaps(collator.compare(grid.cell(col, i), grid.cell(col, j)), descending)) {
                grid.swapRows(i, j);
            }
        }
    }
}

std::vector<int> literalExchangeOrder(std::vector<int> keys, bool descending) {
    std::vector<int> positions(keys.size());
    std::iota(positions.begin(), positions.end(), 0);
    // Written as i + 1 < size because size() - 1 would wrap round for an empty list.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            const int comparison = keys[i] < keys[j] ? -1 : (keys[i] > keys[j] ? 1 : 0);
            if (swaps(comparison, descending)) {
                std::swap(keys[i], keys[j]);
                // Positions travel with their keys: {3, 1, 2} ascending becomes {1, 3, 2}, then
                // {1, 2, 3}, and the positions end as {1, 2, 0}.
                std::swap(positions[i], positions[j]);
            }
        }
    }
    return positions;
}

}  // namespace tolvane::test
