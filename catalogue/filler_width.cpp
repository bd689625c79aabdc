// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/filler_width.h"

#include <algorithm>

namespace tolvane {

// Adds up column widths with their grid lines and returns what the client width has left over,
// giving up early once the columns overrun it.
int fillerWidth(const std::array<int, RecordingGrid::kColumnCount>& widths, int leftColumn,
                int clientWidth) {
    constexpr int kGridLine = 1;
    constexpr int kFiller = RecordingGrid::kColumnCount - 1;
    const auto widthOf = [&widths](int col) {
        return col == kFiller ? 0 : widths[static_cast<std::size_t>(col)];
    };

    // With column 0 at 20 wide, 50 and 30 in view and a client width of 200, the sum ends at 21 +
    // 51 + 31 + 1 = 104, leaving 96.
    long long laidOut = widthOf(0) + kGridLine;
    for (int col = std::max(leftColumn, 1); col <= kFiller && laidOut <= clientWidth + 1; ++col) {
        laidOut += widthOf(col) + kGridLine;
    }
    if (laidOut > clientWidth + 1) laidOut = clientWidth;
    return clientWidth > laidOut ? static_cast<int>(clientWidth - laidOut) : 0;
}

}  // namespace tolvane
