// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "encoder_settings/preset_operations.h"

#include "platform/integer_conversion.h"

namespace tolvane {

namespace {

// Saves, deletes and reads back presets while keeping table row i and box entry i the same preset.
// Saving looks the name up first, then overwrites that row or fills the spare last row; deleting
// moves the row to the end and drops it.
int findPreset(const PresetTable& table, const std::string& name) {
    for (int row = 0; row < table.presetCount(); ++row) {
        if (table.cell(PresetTable::kName, row) == name) return row;
    }
    return -1;
}

}  // namespace

void savePreset(EncoderPresets& presets, const EncoderValues& values,
                const std::string& optionString) {
    PresetTable& table = presets.table;
    PresetBox& box = presets.box;
    const std::string name = box.text;
    if (name.empty()) return;
    const int found = findPreset(table, name);
    if (found >= 0) {
        table.StorePreset(found, name, values, optionString);
        box.selected = found;
        return;
    }
    // presetCount() is also the index of the spare row: with 3 presets, rows 0 to 2 are taken and
    // row 3 receives the new one. addRow() then supplies the next spare.
    const int spare = table.presetCount();
    table.StorePreset(spare, name, values, optionString);
    box.entries.push_back(name);
    table.addRow();
    box.selected = spare;
}

void deletePreset(EncoderPresets& presets) {
    PresetTable& table = presets.table;
    PresetBox& box = presets.box;
    const int deleted = box.selected;
    if (deleted < 0 || deleted >= static_cast<int>(box.entries.size())) return;
    presets.history.deleted.insert(box.entries[static_cast<std::size_t>(deleted)]);
    box.entries.erase(box.entries.begin() + deleted);
    for (int row = deleted; row < table.presetCount(); ++row) table.exchangeRows(row, row + 1);
    table.removeLastRow();
    box.selected = -1;
}

EncoderValues presetValues(const PresetTable::Row& row) {
    const std::int32_t mode = toInteger(row[PresetTable::kMode]);
    EncoderValues values;
    values.modeIndex = mode >= 0 && mode < kModeCount ? mode : -1;
    values.bitrate = row[PresetTable::kBitrate];
    values.quality = row[PresetTable::kQuality];
    // Only the exact word that StorePreset() writes counts as ticked; an empty or different text
    // reads as unticked.
    values.clip = row[PresetTable::kClip] == "Clip";
    values.clipLeft = row[PresetTable::kClipLeft];
    values.clipTop = row[PresetTable::kClipTop];
    values.clipRight = row[PresetTable::kClipRight];
    values.clipBottom = row[PresetTable::kClipBottom];
    values.size = row[PresetTable::kSize] == "Size";
    values.sizeWidth = row[PresetTable::kSizeWidth];
    values.sizeHeight = row[PresetTable::kSizeHeight];
    values.deinterlace = row[PresetTable::kDeinterlace] == "Deinterlace";
    values.option = row[PresetTable::kOption] == "Option";
    values.optionText = row[PresetTable::kOptionText];
    return values;
}

}  // namespace tolvane
