// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

namespace tolvane {
class RecordingGrid;
class TextCollator;
}  // namespace tolvane

namespace tolvane::test {

// The list's exchange sort written out plainly, n^2 comparisons: for every pair of data rows
// i < j, compared afresh with the collator, rows i and j swap when i orders after j (before j
// when descending). Moves rows only; headings stay. The reference for sort() and exchangeOrder.
void literalExchangeSort(RecordingGrid& grid, int col, bool descending,
                         const TextCollator& collator);

// The same passes over plain keys; returns the former positions in final order.
[[nodiscard]] std::vector<int> literalExchangeOrder(std::vector<int> keys, bool descending);

}  // namespace tolvane::test
