// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

namespace tolvane {
class RecordingGrid;
class TextCollator;
}  // namespace tolvane

namespace tolvane::test {

// The list's sort exactly as its procedure reads: every pair i < j compared afresh with the
// collator, rows swapped in place. Moves rows only; headings stay. For checking the fast one.
void literalExchangeSort(RecordingGrid& grid, int col, bool descending,
                         const TextCollator& collator);

// The same procedure over plain keys; returns the former positions in final order.
[[nodiscard]] std::vector<int> literalExchangeOrder(std::vector<int> keys, bool descending);

}  // namespace tolvane::test
