// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/tolvane_list/grid_text.h"

#include "catalogue/recording_grid.h"

namespace tolvane {

std::string escapeCell(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\\':
                escaped += "\\\\";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string gridText(const RecordingGrid& grid, int lastRow) {
    std::string text;
    for (int row = 0; row <= lastRow; ++row) {
        for (int col = 0; col < RecordingGrid::kColumnCount; ++col) {
            if (col > 0) text += '\t';
            text += escapeCell(grid.cell(col, row));
        }
        text += '\n';
    }
    return text;
}

}  // namespace tolvane
