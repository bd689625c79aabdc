// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <set>
#include <string>

#include "encoder_settings/encoder_values.h"
#include "encoder_settings/preset_box.h"
#include "encoder_settings/preset_table.h"

namespace tolvane {

// What a dialog knows of the dialog settings file's presets, so that its save can tell the
// presets another instance saved meanwhile from its own: the names the file held when this dialog
// last read or wrote it, and the names deleted here since.
struct PresetFileHistory {
    std::set<std::string> loaded;
    std::set<std::string> deleted;
};

// The presets the dialog holds: the table and the name box that lists them in row order.
struct EncoderPresets {
    PresetTable table;
    PresetBox box;
    PresetFileHistory history;
};

// Saves the values under the box's text: replaces the preset of that name (compared exactly) in
// place, or appends a new one; selects its entry. An empty text saves nothing.
void savePreset(EncoderPresets& presets, const EncoderValues& values,
                const std::string& optionString);

// Deletes the selected preset, moving the later rows up one by one, and notes its name among the
// deleted; afterwards no entry is selected. Nothing happens when no entry is selected.
void deletePreset(EncoderPresets& presets);

// The values a preset row puts into the dialog. A mode outside the list becomes -1 (no mode).
// Throws ConversionError, before anything is taken, when its kMode column is not an integer.
[[nodiscard]] EncoderValues presetValues(const PresetTable::Row& row);

}  // namespace tolvane
