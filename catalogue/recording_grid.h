// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

namespace tolvane {

class GridObserver;

// The recording list: a grid of UTF-8 text cells with 13 columns, a fixed heading row 0 and a
// fixed mark column 0 (column::Mark). Data rows are 1 to rowCount() - 1.
class RecordingGrid {
public:
    static constexpr int kColumnCount = 13;
    using Row = std::array<std::string, kColumnCount>;

    RecordingGrid();

    [[nodiscard]] int rowCount() const { return static_cast<int>(m_rows.size()); }

    // Cuts or extends the grid; new rows are empty, kept rows keep their texts. At least 2.
    void setRowCount(int count);

    // Appends one empty row.
    void addRow();

    // Makes room for count rows, so that adding rows one at a time does not move the others.
    void reserveRows(int count);

    [[nodiscard]] const std::string& cell(int column, int row) const;
    void setCell(int column, int row, std::string text);

    [[nodiscard]] const Row& row(int index) const {
        return m_rows.at(static_cast<std::size_t>(index));
    }

    // Exchanges the texts of all cells of two rows.
    void swapRows(int first, int second);

    // Reorders data rows: data row k + 1 receives the former data row order[k] (1-based indices).
    void permuteDataRows(std::span<const int> order);

    // Takes other's rows, the heading row included, and leaves it these; the observer hears one
    // gridChanged(), as at the end of a batch. Widths stay.
    void takeRows(RecordingGrid& other);

    [[nodiscard]] int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    [[nodiscard]] const std::array<int, kColumnCount>& columnWidths() const { return m_widths; }

    // Not owned; null for none. Told about every change.
    void setObserver(GridObserver* observer) { m_observer = observer; }

    // Between these the observer hears nothing of rows and cells; the end of the outermost pair
    // tells it once with gridChanged(), when anything changed. Widths are told at once.
    void beginChanges();
    void endChanges();

private:
    [[nodiscard]] bool telling();

    std::vector<Row> m_rows;
    std::array<int, kColumnCount> m_widths;
    GridObserver* m_observer = nullptr;
    int m_heldChanges = 0;
    bool m_changedMeanwhile = false;
};

// Holds back a grid's notices for its lifetime, so that filling a long list tells a view once.
class GridChangeBatch {
public:
    explicit GridChangeBatch(RecordingGrid& grid) : m_grid(grid) { m_grid.beginChanges(); }
    ~GridChangeBatch() { m_grid.endChanges(); }
    GridChangeBatch(const GridChangeBatch&) = delete;
    GridChangeBatch& operator=(const GridChangeBatch&) = delete;

private:
    RecordingGrid& m_grid;
};

// Hears about changes of a RecordingGrid, so that a view can follow them.
class GridObserver {
public:
    virtual ~GridObserver() = default;
    virtual void rowCountAboutToChange(int oldCount, int newCount) = 0;
    virtual void rowCountChanged() = 0;
    virtual void cellChanged(int column, int row) = 0;
    virtual void rowsRearranged() = 0;
    virtual void columnWidthChanged(int column) = 0;
    // After held-back changes: rows, their count, cells and headings may all differ.
    virtual void gridChanged() = 0;
};

}  // namespace tolvane
