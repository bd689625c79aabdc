// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "encoder_settings/dialog_settings_file.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "encoder_settings/preset_merge.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/integer_conversion.h"
#include "platform/settings_text.h"

namespace tolvane {

namespace {

// Stores the dialog's settings as plain lines: four header lines, then a fixed run of lines for
// each preset. Saving drops blank presets and counts the rest; loading limits the stored count by
// the lines present before it fills the preset table and the box's entries, which share their row
// numbers.
constexpr std::size_t kHeaderLines = 4;
constexpr std::size_t kLinesPerPreset = PresetTable::kStoredColumnCount;

// The count of presets to create for the stored count n: a count far beyond what the file holds
// must not fill memory with empty rows.
int presetsToRead(std::int32_t n, std::size_t lineCount) {
    if (n < 1) return 0;
    const std::size_t presetLines = lineCount > kHeaderLines ? lineCount - kHeaderLines : 0;
    // Rounds up, so a last preset with only some of its lines still counts as held.
    const auto held = static_cast<int>(
        std::min<std::size_t>((presetLines + kLinesPerPreset - 1) / kLinesPerPreset, INT32_MAX));
    // A stored 5000 gives 1000 rows when the file holds 10 presets and 3000 when it holds 3000; a
    // stored 20 stays 20 even with 10 held.
    return std::min(n, std::max(held, kEmptyPresetBound));
}

std::string countNotice(const std::string& path, const std::string& count, int created) {
    return "プリセットの読み込み '" + path + "': プリセット数 " + count +
           " はファイルにあるプリセットより多いため、" + toText(created) + " 個に切り詰めました";
}

// The history of presets just read from or written to the file: they are all it holds.
PresetFileHistory historyOf(const std::vector<std::string>& names) {
    return {std::set<std::string>(names.begin(), names.end()), {}};
}

void readPresets(const SettingsLines& lines, int count, EncoderPresets& presets) {
    presets.table.reset(count);
    presets.box = PresetBox{};
    std::size_t line = kHeaderLines;
    for (int row = 0; row < count; ++row) {
        for (int column = 0; column < PresetTable::kStoredColumnCount; ++column) {
            presets.table.setCell(column, row, lines.at(line++));
        }
        presets.box.entries.push_back(presets.table.cell(PresetTable::kName, row));
    }
    presets.history = historyOf(presets.box.entries);
}

// The presets the file holds now. A missing file, or one whose count is no integer, holds none
// that could be kept.
EncoderPresets presetsInFile(const FileSystem& fileSystem, const std::string& path) {
    EncoderPresets presets;
    if (!fileSystem.exists(path)) return presets;
    const SettingsLines lines(fileSystem.readWholeFile(path));
    try {
        readPresets(lines, presetsToRead(toInteger(lines.at(3)), lines.size()), presets);
    } catch (const ConversionError&) {
        return EncoderPresets{};
    }
    return presets;
}

}  // namespace

void SaveDialogSettings(const FileSystem& fileSystem, const std::string& path,
                        DialogSettings& settings) {
    // Read again just before writing: another instance may have saved presets while this dialog
    // was shown. A save of another instance between this read and the rename is still lost, but
    // that window is microseconds long against the minutes a dialog stays open.
    EncoderPresets presets = mergedPresets(settings.presets, presetsInFile(fileSystem, path));
    std::vector<int> written;
    std::vector<std::string> names;
    for (int row = 0; row < static_cast<int>(presets.box.entries.size()); ++row) {
        if (presets.table.isBlank(row)) continue;
        written.push_back(row);
        names.push_back(presets.table.cell(PresetTable::kName, row));
    }
    std::vector<std::string> lines = {settings.exDir, toText(settings.left), toText(settings.top),
                                      toText(static_cast<int>(written.size()))};
    for (const int row : written) {
        for (int column = 0; column < PresetTable::kStoredColumnCount; ++column) {
            lines.push_back(presets.table.cell(column, row));
        }
    }
    writeSettingsFile(fileSystem, path, lines);
    presets.history = historyOf(names);
    settings.presets = std::move(presets);
}

void LoadDialogSettings(const FileSystem& fileSystem, const std::string& path,
                        DialogSettings& settings) {
    settings.notice.clear();
    if (!fileSystem.exists(path)) {
        settings.presets.history = {};
        return;
    }
    const SettingsLines lines(fileSystem.readWholeFile(path));
    settings.exDir = lines.at(0);
    settings.exDirRead = true;
    settings.left = lines.integerAt(1, path);
    settings.leftRead = true;
    settings.top = lines.integerAt(2, path);
    settings.topRead = true;
    const std::string& count = lines.at(3);
    if (count == "0") {
        // The presets held stay, but none of them is in the file.
        settings.presets.history = {};
        return;
    }
    const std::int32_t stored = lines.integerAt(3, path);
    const int created = presetsToRead(stored, lines.size());
    readPresets(lines, created, settings.presets);
    settings.presetsRead = true;
    if (created < stored) settings.notice = countNotice(path, count, created);
}

}  // namespace tolvane
