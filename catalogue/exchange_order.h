// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace tolvane {

// The order in which the list's exchange sort leaves rows: for i < j it swaps rows i and j
// whenever row i's key orders after row j's (ascending) or before it (descending), and equal
// keys never swap, so it is not stable. Given the rank of each row's key (equal keys, equal
// ranks) in current row order, returns the 0-based former positions in final order, in
// O(n log n) plus rotations bounded by n^1.5 instead of the n^2 comparisons of running the
// passes (literalExchangeOrder in tests/support runs them, as the reference).
[[nodiscard]] std::vector<int> exchangeOrder(const std::vector<int>& ranks, bool descending);

// The same order for rows whose keys are byte strings (a collator's sort keys) in current row
// order: ranks them and calls exchangeOrder, or, where no two keys are equal and so every sort
// ends alike, simply sorts.
[[nodiscard]] std::vector<int> exchangeOrderOfKeys(const std::vector<std::string>& keys,
                                                   bool descending);

}  // namespace tolvane
