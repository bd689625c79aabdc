// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "app/main_settings.h"

#include <vector>

#include "platform/file_system.h"
#include "platform/integer_conversion.h"
#include "platform/settings_text.h"

namespace tolvane {

namespace {

// Index, counted from 0, of the first column width: two directories and four window measures stand
// before it. Lines carry no names, so position alone tells what a value is.
constexpr std::size_t kFirstWidthLine = 6;

std::vector<std::string> mainSettingsLines(const MainSettings& settings) {
    // This order is the file format and must match the indexes in readMainSettings; height comes
    // before width in both.
    std::vector<std::string> lines = {settings.listedDir,      settings.lastExportDir,
                                      toText(settings.left),   toText(settings.top),
                                      toText(settings.height), toText(settings.width)};
    for (int width : settings.columnWidths) lines.push_back(toText(width));
    return lines;
}

}  // namespace

void readMainSettings(const FileSystem& files, const std::string& path,
                      MainSettingsTarget& target) {
    if (!files.exists(path)) return;
    const SettingsLines lines(files.readWholeFile(path));
    target.setIndexDir(lines.at(0));
    target.setLastExportDir(lines.at(1));
    target.setLeft(lines.integerAt(2, path));
    target.setTop(lines.integerAt(3, path));
    target.setOuterHeight(lines.integerAt(4, path));
    target.setOuterWidth(lines.integerAt(5, path));
    for (int column = 1; column <= MainSettings::kStoredColumns; ++column) {
        // Columns count from 1 and lines from 0: column 1 reads index 6, the 7th line, and column
        // 12 reads index 17, the 18th.
        const std::size_t line = kFirstWidthLine + static_cast<std::size_t>(column - 1);
        target.setColumnWidth(column, lines.integerAt(line, path));
    }
}

std::string encodeMainSettings(const MainSettings& settings) {
    // Takes its lines from the same helper as writeMainSettings, so both give the same values in
    // the same order.
    return encodeSettingsLines(mainSettingsLines(settings));
}

void writeMainSettings(const FileSystem& files, const std::string& path,
                       const MainSettings& settings) {
    writeSettingsFile(files, path, mainSettingsLines(settings));
}

}  // namespace tolvane
