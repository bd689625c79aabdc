// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "catalogue/recording_grid.h"

#include <stdexcept>
#include <utility>

namespace tolvane {

namespace {
// Each column's width in pixels before the main settings file gives its own, column::Mark
// first; the 64 of column::Filler is replaced by the spare width once the list is shown.
constexpr std::array<int, RecordingGrid::kColumnCount> kStartingWidths = {
    64, 40, 48, 125, 87, 64, 64, 64, 72, 169, 131, 127, 64};

// Row's operator[] does not check its index, so this does. Rows go through at(), where a negative
// row becomes a huge unsigned index and throws std::out_of_range too.
void checkColumn(int column) {
    if (column < 0 || column >= RecordingGrid::kColumnCount) {
        throw std::out_of_range("grid column out of range");
    }
}
}  // namespace

// Starts with the heading and one empty data row, the smallest grid setRowCount allows.
RecordingGrid::RecordingGrid() : m_rows(2), m_widths(kStartingWidths) {}

void RecordingGrid::setRowCount(int count) {
    if (count < 2) count = 2;
    if (count == rowCount()) return;
    // Asked once and kept, so that the notices before and after the resize come as a pair or not
    // at all.
    const bool tell = telling();
    if (tell) m_observer->rowCountAboutToChange(rowCount(), count);
    m_rows.resize(static_cast<std::size_t>(count));
    if (tell) m_observer->rowCountChanged();
}

void RecordingGrid::addRow() {
    setRowCount(rowCount() + 1);
}

void RecordingGrid::reserveRows(int count) {
    if (count > 0) m_rows.reserve(static_cast<std::size_t>(count));
}

const std::string& RecordingGrid::cell(int column, int row) const {
    checkColumn(column);
    return m_rows.at(static_cast<std::size_t>(row))[static_cast<std::size_t>(column)];
}

void RecordingGrid::setCell(int column, int row, std::string text) {
    checkColumn(column);
    m_rows.at(static_cast<std::size_t>(row))[static_cast<std::size_t>(column)] = std::move(text);
    if (telling()) m_observer->cellChanged(column, row);
}

void RecordingGrid::swapRows(int first, int second) {
    std::swap(m_rows.at(static_cast<std::size_t>(first)),
              m_rows.at(static_cast<std::size_t>(second)));
    if (telling()) m_observer->rowsRearranged();
}

// The whole order is checked before any row moves, so a rejected one leaves the grid as it was.
void RecordingGrid::permuteDataRows(std::span<const int> order) {
    if (order.size() + 1 != m_rows.size()) throw std::invalid_argument("permutation size");
    std::vector<bool> placed(m_rows.size(), false);
    for (int source : order) {
        const auto index = static_cast<std::size_t>(source);
        if (source < 1 || index >= m_rows.size() || placed[index]) {
            throw std::invalid_argument("not a permutation of the data rows");
        }
        placed[index] = true;
    }
    // Follows each cycle in place, so a long list is never copied.
    placed.assign(m_rows.size(), false);
    // For order {3, 1, 2}, row 1 is carried, row 1 takes row 3, row 3 takes row 2, and the source
    // of row 2 is the start, so the carried row lands there. The rows now hold the former 3, 1, 2.
    for (std::size_t start = 1; start < m_rows.size(); ++start) {
        if (placed[start]) continue;
        Row carried = std::move(m_rows[start]);
        std::size_t target = start;
        for (;;) {
            placed[target] = true;
            const auto source = static_cast<std::size_t>(order[target - 1]);
            if (source == start) break;
            m_rows[target] = std::move(m_rows[source]);
            target = source;
        }
        m_rows[target] = std::move(carried);
    }
    if (telling()) m_observer->rowsRearranged();
}

void RecordingGrid::takeRows(RecordingGrid& other) {
    const GridChangeBatch batch(*this);
    m_rows.swap(other.m_rows);
    // The swap bypasses telling(), so the change is noted by hand. The batch's destructor then
    // sends gridChanged(), unless an outer batch is still open and sends it later.
    m_changedMeanwhile = true;
}

int RecordingGrid::columnWidth(int column) const {
    checkColumn(column);
    return m_widths[static_cast<std::size_t>(column)];
}

void RecordingGrid::setColumnWidth(int column, int width) {
    checkColumn(column);
    if (m_widths[static_cast<std::size_t>(column)] == width) return;
    m_widths[static_cast<std::size_t>(column)] = width;
    if (m_observer) m_observer->columnWidthChanged(column);
}

void RecordingGrid::beginChanges() {
    ++m_heldChanges;
}

void RecordingGrid::endChanges() {
    // An end without a matching begin does nothing, and an inner end only lowers the depth.
    if (m_heldChanges == 0 || --m_heldChanges > 0) return;
    // The flag is cleared before the observer is looked at, so a batch without an observer leaves
    // no stale change for the next one.
    if (std::exchange(m_changedMeanwhile, false) && m_observer) m_observer->gridChanged();
}

// Not a plain query: during a batch it also records that something changed. Each change to rows or
// cells must therefore call it, even when no observer is set.
bool RecordingGrid::telling() {
    if (m_heldChanges > 0) m_changedMeanwhile = true;
    return m_observer && m_heldChanges == 0;
}

}  // namespace tolvane
