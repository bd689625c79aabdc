// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "encoder_settings/preset_table.h"

#include <algorithm>
#include <utility>

#include "platform/integer_conversion.h"

namespace tolvane {

namespace {

// Holds presets as rows of texts followed by one spare row. The constructor and reset() create
// that spare; once StorePreset() has filled it, addRow() must follow so that the table ends in an
// empty row again. Row numbers go through at(), so one outside the table, negative ones included,
// throws std::out_of_range.
std::string flagText(bool ticked, const char* text) {
    return ticked ? text : "";
}

}  // namespace

// One empty row is a table without presets: presetCount() starts at 0.
PresetTable::PresetTable() : m_rows(1) {}

const PresetTable::Row& PresetTable::row(int index) const {
    return m_rows.at(static_cast<std::size_t>(index));
}

const std::string& PresetTable::cell(int column, int rowIndex) const {
    return row(rowIndex).at(static_cast<std::size_t>(column));
}

void PresetTable::setCell(int column, int rowIndex, std::string text) {
    m_rows.at(static_cast<std::size_t>(rowIndex)).at(static_cast<std::size_t>(column)) =
        std::move(text);
}

bool PresetTable::isBlank(int rowIndex) const {
    const Row& cells = row(rowIndex);
    // The range stops before kOptionString, so a row with text in that column alone still counts
    // as blank.
    return std::all_of(cells.begin(), cells.begin() + kStoredColumnCount,
                       [](const std::string& text) { return text.empty(); });
}

void PresetTable::StorePreset(int rowIndex, const std::string& name, const EncoderValues& values,
                              const std::string& optionString) {
    // The list must keep the order of Column, from kName at 0 to kOptionString at 15.
    const Row stored = {name,
                        toText(values.modeIndex),
                        values.bitrate,
                        values.quality,
                        flagText(values.clip, "Clip"),
                        values.clipLeft,
                        values.clipTop,
                        values.clipRight,
                        values.clipBottom,
                        flagText(values.size, "Size"),
                        values.sizeWidth,
                        values.sizeHeight,
                        flagText(values.deinterlace, "Deinterlace"),
                        flagText(values.option, "Option"),
                        values.optionText,
                        optionString};
    m_rows.at(static_cast<std::size_t>(rowIndex)) = stored;
}

void PresetTable::setRow(int rowIndex, const Row& cells) {
    m_rows.at(static_cast<std::size_t>(rowIndex)) = cells;
}

void PresetTable::addRow() {
    m_rows.emplace_back();
}

void PresetTable::exchangeRows(int first, int second) {
    std::swap(m_rows.at(static_cast<std::size_t>(first)),
              m_rows.at(static_cast<std::size_t>(second)));
}

void PresetTable::removeLastRow() {
    if (m_rows.size() > 1) m_rows.pop_back();
}

void PresetTable::reset(int presetCount) {
    m_rows.clear();
    // A negative count is taken as 0 and the + 1 is the spare: reset(3) gives 4 rows, reset(-2)
    // gives 1. Without the clear() above, resize() would keep the texts of the old rows.
    m_rows.resize(static_cast<std::size_t>(presetCount < 0 ? 0 : presetCount) + 1);
}

}  // namespace tolvane
