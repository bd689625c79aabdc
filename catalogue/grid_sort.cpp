// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/grid_sort.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/exchange_order.h"
#include "catalogue/recording_grid.h"
#include "platform/shared_prefix.h"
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

// Eight bytes of text from at, the first the highest, zeros past its end: ordering these orders
// the texts by their bytes as far as those go.
std::uint64_t eightBytesFrom(std::string_view text, std::size_t at) {
    std::uint64_t bytes = 0;
    for (std::size_t i = at; i < at + 8; ++i) {
        bytes = bytes << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0U);
    }
    return bytes;
}

// The positions of texts in the order of their bytes when the collator orders them so too, each
// strictly before the next. No two are then equal, so the exchange sort leaves them in that
// order as well.
std::optional<std::vector<int>> byteOrderIfCollated(const std::vector<std::string_view>& texts,
                                                    const TextCollator& collator) {
    // The bytes after what all share mostly tell two paths apart, and compare without a look at
    // the texts themselves.
    struct Entry {
        std::uint64_t front;
        int position;
    };
    const std::size_t shared = sharedPrefixLength(texts);
    std::vector<Entry> entries;
    entries.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        entries.push_back({eightBytesFrom(texts[i], shared), static_cast<int>(i)});
    }
    const auto textAt = [&texts](int i) { return texts[static_cast<std::size_t>(i)]; };
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.front != b.front) return a.front < b.front;
        return textAt(a.position).substr(shared) < textAt(b.position).substr(shared);
    });
    std::vector<std::string_view> ordered;
    std::vector<int> order;
    ordered.reserve(entries.size());
    order.reserve(entries.size());
    for (const Entry& entry : entries) {
        ordered.push_back(textAt(entry.position));
        order.push_back(entry.position);
    }
    if (!collator.strictlyAscending(ordered)) return std::nullopt;
    return order;
}

std::vector<std::string_view> columnTexts(const RecordingGrid& grid, int col) {
    std::vector<std::string_view> texts;
    texts.reserve(static_cast<std::size_t>(grid.rowCount() - 1));
    for (int row = 1; row < grid.rowCount(); ++row) texts.emplace_back(grid.cell(col, row));
    return texts;
}

}  // namespace

std::vector<int> sortedOrder(const std::vector<std::string_view>& texts,
                             const TextCollator& collator, bool descending, LikelyOrder likely) {
    if (likely == LikelyOrder::Bytes) {
        if (auto order = byteOrderIfCollated(texts, collator)) {
            if (descending) std::reverse(order->begin(), order->end());
            return std::move(*order);
        }
    }
    return exchangeOrderOfKeys(collator.sortKeys(texts), descending);
}

bool sortsDescending(const RecordingGrid& grid, int col) {
    return !grid.cell(col, 0).starts_with(kDescendingMarker);
}

void sortInOrder(RecordingGrid& grid, int col, std::vector<int> order) {
    if (grid.rowCount() - 1 >= 2) {
        for (int& position : order) ++position;  // data rows start at 1
        grid.permuteDataRows(order);
    }
    moveMarker(grid, col);
}

void sort(RecordingGrid& grid, int col, const TextCollator& collator, LikelyOrder likely) {
    std::vector<int> order;
    if (grid.rowCount() - 1 >= 2) {
        order = sortedOrder(columnTexts(grid, col), collator, sortsDescending(grid, col), likely);
    }
    sortInOrder(grid, col, std::move(order));
}

}  // namespace tolvane
