// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>
#include <vector>

namespace tolvane {

class RecordingGrid;
class TextCollator;

// What a sort may expect of a column's texts. The index paths a listing gives are those of one
// folder, whose names mostly collate in the order of their bytes: that order is checked first.
enum class LikelyOrder { Unknown, Bytes };

// Orders the data rows by column col as the list's exchange sort does (descending unless the
// heading starts with "▼"), compares with collator, and moves the marker to that heading. The
// order is the same whatever likely says.
void sort(RecordingGrid& grid, int col, const TextCollator& collator,
          LikelyOrder likely = LikelyOrder::Unknown);

// The same sort in two steps, so that the order can be worked out apart from the grid: the order
// of rows whose texts in the sorted column are texts (in row order), as 0-based former positions
// in final order; whether sort() goes descending on column col; and sort() done with that order.
[[nodiscard]] std::vector<int> sortedOrder(const std::vector<std::string_view>& texts,
                                           const TextCollator& collator, bool descending,
                                           LikelyOrder likely = LikelyOrder::Unknown);
[[nodiscard]] bool sortsDescending(const RecordingGrid& grid, int col);
void sortInOrder(RecordingGrid& grid, int col, std::vector<int> order);

}  // namespace tolvane
