// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <initializer_list>
#include <string>

#include "catalogue/recording_grid.h"

namespace tolvane::test {

// The cells of one data row that the operations read.
struct GridRow {
    std::string mark;
    std::string sizeText;
    std::string exportName;
    std::string indexFilePath;
    std::string dataFilePath;
};

// A recording list holding the rows from data row 1 on.
inline RecordingGrid gridWithRows(std::initializer_list<GridRow> rows) {
    RecordingGrid grid;
    grid.setRowCount(static_cast<int>(rows.size()) + 1);
    int row = 1;
    for (const GridRow& cells : rows) {
        grid.setCell(0, row, cells.mark);
        grid.setCell(7, row, cells.sizeText);
        grid.setCell(9, row, cells.exportName);
        grid.setCell(10, row, cells.indexFilePath);
        grid.setCell(11, row, cells.dataFilePath);
        ++row;
    }
    return grid;
}

}  // namespace tolvane::test
