// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "encoder_settings/preset_operations.h"

namespace tolvane {

class FileSystem;

// A damaged preset count makes the reader create empty presets only up to this many in all;
// presets whose lines the file holds are always read.
inline constexpr int kEmptyPresetBound = 1000;

// What the dialog settings file stores: the output directory, the dialog's frame position and the
// presets. The flags tell which of them the last reading set.
struct DialogSettings {
    std::string exDir;
    int left = 0;
    int top = 0;
    EncoderPresets presets;

    bool exDirRead = false;
    bool leftRead = false;
    bool topRead = false;
    bool presetsRead = false;
    // Set by a reading that cut a preset count beyond what the file holds: the one message that
    // tells the user so, naming the file. Empty otherwise.
    std::string notice;
};

// Writes the file: output directory, left, top, preset count, then the stored columns of each
// preset (PresetTable::kName to kOptionText), one CR LF line each. The presets are those of
// mergedPresets over what the file holds just before: the settings' own, then the ones another
// instance saved since the settings' presets were read (a file whose count is no integer keeps
// none). Blank presets, which only a damaged count makes, are left out and the count counts the
// others. Once written, the settings' presets are those written, their history the names written.
// Throws IoError, also for a value holding a line break; the old file then stays whole.
void SaveDialogSettings(const FileSystem& fileSystem, const std::string& path,
                        DialogSettings& settings);

// Reads the file when it exists, setting the values and their flags line by line. A count of
// exactly "0" keeps the presets; any other count replaces them, leaving no entry selected and the
// box's text empty. The presets' history becomes the names the file holds (none for a missing
// file or a count of "0"). Throws ConversionError naming path and the line at a position or count
// that is not an integer, with the values of the earlier lines already set; throws IoError when
// the file cannot be read.
void LoadDialogSettings(const FileSystem& fileSystem, const std::string& path,
                        DialogSettings& settings);

}  // namespace tolvane
