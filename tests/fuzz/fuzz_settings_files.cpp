// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Any bytes as either settings file: reading never fails other than by ConversionError, and
// what was read, written back and read again is the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "app/main_settings.h"
#include "encoder_settings/dialog_settings_file.h"
#include "platform/errors.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/memory_file.h"

namespace tolvane {
namespace {

// Stands in as the target that readMainSettings reports to and gathers each reported value in a
// plain struct, so two loads can be compared field by field. A value the reader doesn't report
// keeps what a new MainSettings starts with.
class MainSettingsRecorder final : public MainSettingsTarget {
public:
    MainSettings settings;

    void setIndexDir(const std::string& dir) override { settings.listedDir = dir; }
    void setLastExportDir(const std::string& dir) override { settings.lastExportDir = dir; }
    void setLeft(int left) override { settings.left = left; }
    void setTop(int top) override { settings.top = top; }
    void setOuterHeight(int height) override { settings.height = height; }
    void setOuterWidth(int width) override { settings.width = width; }
    void setColumnWidth(int column, int width) override {
        // Columns count from 1 and the array from 0, so column 1 lands at index 0. The range is
        // checked first because column 0 would turn into a huge index once cast to size_t.
        fuzz::require(column >= 1 && column <= MainSettings::kStoredColumns, "column 1 to 12");
        settings.columnWidths.at(static_cast<std::size_t>(column - 1)) = width;
    }
};

// Has to cover each field the recorder sets; one left out here could be lost in a save without the
// round trip noticing.
bool operator==(const MainSettings& a, const MainSettings& b) {
    return a.listedDir == b.listedDir && a.lastExportDir == b.lastExportDir && a.left == b.left &&
           a.top == b.top && a.height == b.height && a.width == b.width &&
           a.columnWidths == b.columnWidths;
}

// A new recorder for each load keeps values of the first read from hiding a gap in the second.
MainSettings loadMain(const FileSystem& files) {
    MainSettingsRecorder recorder;
    readMainSettings(files, "pelmo.env", recorder);
    return recorder.settings;
}

void mainRoundTrip(const std::string& bytes) {
    const fuzz::MemoryFile file(bytes);
    MainSettings first;
    try {
        first = loadMain(file);
    } catch (const ConversionError&) {
        // Rejected input leaves nothing to compare. Other exceptions are not caught, so they end
        // the run as a failure.
        return;
    }
    // The file is const but its content is mutable, so the next load sees what was written. That
    // load is outside the try: a ConversionError from our own output counts as a failure too.
    writeMainSettings(file, "pelmo.env", first);
    fuzz::require(loadMain(file) == first, "main settings survive a save");
}

DialogSettings loadDialog(const FileSystem& files) {
    DialogSettings settings;
    LoadDialogSettings(files, "dialog.env", settings);
    return settings;
}

// The presets a save keeps: blank ones, made only by a damaged count, are left out.
DialogSettings withoutBlankPresets(const DialogSettings& settings) {
    DialogSettings kept = settings;
    kept.presets = EncoderPresets{};
    int count = 0;
    // Counted ahead of the copying, because the table gets its row count from reset before cells
    // are set.
    for (int row = 0; row < static_cast<int>(settings.presets.box.entries.size()); ++row) {
        if (!settings.presets.table.isBlank(row)) ++count;
    }
    kept.presets.table.reset(count);
    int target = 0;
    // Closes the gaps while keeping the order: with rows A, blank, B, A goes to row 0 and B to row
    // 1.
    for (int row = 0; row < static_cast<int>(settings.presets.box.entries.size()); ++row) {
        if (settings.presets.table.isBlank(row)) continue;
        for (int column = 0; column < PresetTable::kStoredColumnCount; ++column) {
            kept.presets.table.setCell(column, target, settings.presets.table.cell(column, row));
        }
        // The list entry comes from the table's name cell, not from the old list.
        kept.presets.box.entries.push_back(settings.presets.table.cell(PresetTable::kName, row));
        ++target;
    }
    return kept;
}

bool sameStoredValues(const DialogSettings& a, const DialogSettings& b) {
    const PresetTable& x = a.presets.table;
    const PresetTable& y = b.presets.table;
    if (a.exDir != b.exDir || a.left != b.left || a.top != b.top ||
        x.presetCount() != y.presetCount() || a.presets.box.entries != b.presets.box.entries) {
        return false;
    }
    // The counts are known to be equal here, so x's count also bounds the rows of y.
    for (int row = 0; row < x.presetCount(); ++row) {
        for (int column = 0; column < PresetTable::kStoredColumnCount; ++column) {
            if (x.cell(column, row) != y.cell(column, row)) return false;
        }
    }
    return true;
}

void dialogRoundTrip(const std::string& bytes) {
    const fuzz::MemoryFile file(bytes);
    DialogSettings first;
    try {
        first = loadDialog(file);
    } catch (const ConversionError&) {
        return;
    }
    // A damaged count must not make the table grow far beyond the input's size; for short files
    // the fixed bound applies instead.
    fuzz::require(first.presets.table.presetCount() <=
                      std::max<int>(kEmptyPresetBound, static_cast<int>(bytes.size())),
                  "no more presets than the file can hold");
    SaveDialogSettings(file, "dialog.env", first);
    fuzz::require(sameStoredValues(loadDialog(file), withoutBlankPresets(first)),
                  "dialog settings survive a save, blank presets left out");
}

}  // namespace
}  // namespace tolvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each round trip puts these bytes in a MemoryFile of its own, so the main settings' save
    // doesn't alter what the dialog settings read.
    const std::string bytes(tolvane::fuzz::asText(data, size));
    tolvane::mainRoundTrip(bytes);
    tolvane::dialogRoundTrip(bytes);
    return 0;
}
