// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <string>
#include <vector>

#include "encoder_settings/encoder_values.h"

namespace tolvane {

// The presets as a table of 16 text columns. With n presets it has n + 1 rows: rows 0 to n-1 hold
// the presets and the last row is an empty spare that receives the next new preset.
class PresetTable {
public:
    static constexpr int kColumnCount = 16;
    // kName to kOptionText go to the dialog settings file; kOptionString never does, so a
    // preset read from the file has it empty.
    static constexpr int kStoredColumnCount = 15;
    // What each column holds.
    enum Column : int {
        kName,
        kMode,
        kBitrate,
        kQuality,
        kClip,
        kClipLeft,
        kClipTop,
        kClipRight,
        kClipBottom,
        kSize,
        kSizeWidth,
        kSizeHeight,
        kDeinterlace,
        kOption,
        kOptionText,
        kOptionString,
    };
    using Row = std::array<std::string, kColumnCount>;

    PresetTable();

    [[nodiscard]] int rowCount() const { return static_cast<int>(m_rows.size()); }
    [[nodiscard]] int presetCount() const { return rowCount() - 1; }

    [[nodiscard]] const Row& row(int index) const;
    // Column first, as in RecordingGrid.
    [[nodiscard]] const std::string& cell(int column, int row) const;
    void setCell(int column, int row, std::string text);

    // True when every stored column of the row is empty: a preset that only a damaged count made.
    [[nodiscard]] bool isBlank(int row) const;

    // Writes name, values and the option string into every column of the row.
    void StorePreset(int row, const std::string& name, const EncoderValues& values,
                     const std::string& optionString);

    // Replaces every cell of the row.
    void setRow(int row, const Row& cells);

    // Appends an empty row.
    void addRow();

    // Exchanges all cells of two rows.
    void exchangeRows(int first, int second);

    // Removes the last row; the table never drops below one row.
    void removeLastRow();

    // Empties the table to presetCount empty presets and the spare row.
    void reset(int presetCount);

private:
    std::vector<Row> m_rows;
};

}  // namespace tolvane
