#include "catalogue/recording_grid.h"

#include <stdexcept>
#include <utility>

namespace tolvane {

namespace {
constexpr std::array<int, RecordingGrid::kColumnCount> kDesignedWidths = {
    64, 40, 48, 125, 87, 64, 64, 64, 72, 169, 131, 127, 64};

void checkColumn(int column) {
    if (column < 0 || column >= RecordingGrid::kColumnCount) {
        throw std::out_of_range("grid column out of range");
    }
}
}  // namespace

RecordingGrid::RecordingGrid() : m_rows(2), m_widths(kDesignedWidths) {}

void RecordingGrid::setRowCount(int count) {
    if (count < 2) count = 2;
    if (count == rowCount()) return;
    if (m_observer) m_observer->rowCountAboutToChange(rowCount(), count);
    m_rows.resize(static_cast<std::size_t>(count));
    if (m_observer) m_observer->rowCountChanged();
}

void RecordingGrid::addRow() {
    setRowCount(rowCount() + 1);
}

const std::string& RecordingGrid::cell(int column, int row) const {
    checkColumn(column);
    return m_rows.at(static_cast<std::size_t>(row))[static_cast<std::size_t>(column)];
}

void RecordingGrid::setCell(int column, int row, std::string text) {
    checkColumn(column);
    m_rows.at(static_cast<std::size_t>(row))[static_cast<std::size_t>(column)] = std::move(text);
    if (m_observer) m_observer->cellChanged(column, row);
}

void RecordingGrid::swapRows(int first, int second) {
    std::swap(m_rows.at(static_cast<std::size_t>(first)),
              m_rows.at(static_cast<std::size_t>(second)));
    if (m_observer) m_observer->rowsRearranged();
}

void RecordingGrid::permuteDataRows(std::span<const int> order) {
    if (order.size() + 1 != m_rows.size()) throw std::invalid_argument("permutation size");
    std::vector<Row> rearranged;
    rearranged.reserve(m_rows.size());
    rearranged.push_back(std::move(m_rows[0]));
    for (int source : order)
        rearranged.push_back(std::move(m_rows.at(static_cast<std::size_t>(source))));
    m_rows = std::move(rearranged);
    if (m_observer) m_observer->rowsRearranged();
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

}  // namespace tolvane
