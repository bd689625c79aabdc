#include "catalogue/grid_sort.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/exchange_order.h"
#include "catalogue/recording_grid.h"
#include "platform/text_collator.h"

namespace tolvane {

namespace {

constexpr std::string_view kDescendingMarker = "▼";
constexpr std::string_view kAscendingMarker = "▲";

bool hasMarker(const std::string& heading) {
    return heading.starts_with(kDescendingMarker) || heading.starts_with(kAscendingMarker);
}

// Both markers are three bytes in UTF-8, so the first character is the first three bytes.
std::string withoutMarker(const std::string& heading) {
    return heading.substr(kDescendingMarker.size());
}

std::string toggledHeading(const std::string& heading) {
    if (heading.starts_with(kDescendingMarker)) {
        return std::string(kAscendingMarker) + withoutMarker(heading);
    }
    if (heading.starts_with(kAscendingMarker)) {
        return std::string(kDescendingMarker) + withoutMarker(heading);
    }
    return std::string(kDescendingMarker) + heading;
}

void moveMarker(RecordingGrid& grid, int col) {
    grid.setCell(col, 0, toggledHeading(grid.cell(col, 0)));
    for (int other = 0; other < RecordingGrid::kColumnCount; ++other) {
        if (other != col && hasMarker(grid.cell(other, 0))) {
            grid.setCell(other, 0, withoutMarker(grid.cell(other, 0)));
        }
    }
}

// Dense ranks of the data rows' cells: equal texts share a rank.
std::vector<int> collationRanks(const RecordingGrid& grid, int col, const TextCollator& collator) {
    const int n = grid.rowCount() - 1;
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(n));
    for (int row = 1; row <= n; ++row) keys.push_back(collator.sortKey(grid.cell(col, row)));

    std::vector<int> byKey(static_cast<std::size_t>(n));
    std::iota(byKey.begin(), byKey.end(), 0);
    const auto keyOf = [&keys](int i) -> const std::string& {
        return keys[static_cast<std::size_t>(i)];
    };
    std::sort(byKey.begin(), byKey.end(), [&](int a, int b) { return keyOf(a) < keyOf(b); });

    std::vector<int> ranks(static_cast<std::size_t>(n));
    int rank = 0;
    for (std::size_t k = 0; k < byKey.size(); ++k) {
        if (k > 0 && keyOf(byKey[k - 1]) != keyOf(byKey[k])) ++rank;
        ranks[static_cast<std::size_t>(byKey[k])] = rank;
    }
    return ranks;
}

}  // namespace

void sort(RecordingGrid& grid, int col, const TextCollator& collator) {
    const bool descending = !grid.cell(col, 0).starts_with(kDescendingMarker);
    if (grid.rowCount() - 1 >= 2) {
        std::vector<int> order = exchangeOrder(collationRanks(grid, col, collator), descending);
        for (int& position : order) ++position;  // data rows start at 1
        grid.permuteDataRows(order);
    }
    moveMarker(grid, col);
}

}  // namespace tolvane
