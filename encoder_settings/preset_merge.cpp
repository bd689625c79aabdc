// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "encoder_settings/preset_merge.h"

#include <set>
#include <string>

#include "encoder_settings/preset_operations.h"

namespace tolvane {

EncoderPresets mergedPresets(const EncoderPresets& ours, const EncoderPresets& inFile) {
    std::set<std::string> known(ours.box.entries.begin(), ours.box.entries.end());
    known.insert(ours.history.loaded.begin(), ours.history.loaded.end());
    known.insert(ours.history.deleted.begin(), ours.history.deleted.end());
    EncoderPresets merged = ours;
    for (int row = 0; row < static_cast<int>(inFile.box.entries.size()); ++row) {
        const std::string& name = inFile.table.cell(PresetTable::kName, row);
        if (inFile.table.isBlank(row) || known.contains(name)) continue;
        const int spare = merged.table.presetCount();
        merged.table.setRow(spare, inFile.table.row(row));
        merged.table.addRow();
        merged.box.entries.push_back(name);
    }
    return merged;
}

}  // namespace tolvane
