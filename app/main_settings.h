// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <string>

namespace tolvane {

class FileSystem;

// What the main settings file restores, value by value, in the file's order.
class MainSettingsTarget {
public:
    virtual ~MainSettingsTarget() = default;
    virtual void setIndexDir(const std::string& dir) = 0;
    virtual void setLastExportDir(const std::string& dir) = 0;
    virtual void setLeft(int left) = 0;
    virtual void setTop(int top) = 0;
    virtual void setOuterHeight(int height) = 0;
    virtual void setOuterWidth(int width) = 0;
    // column is column::Channel (1) to column::Filler (12); column::Mark is never stored.
    virtual void setColumnWidth(int column, int width) = 0;
};

// The values of the main settings file (pelmo.env), as written.
struct MainSettings {
    static constexpr int kStoredColumns = 12;
    static constexpr int kLineCount = 6 + kStoredColumns;

    std::string listedDir;
    std::string lastExportDir;
    int left = 0;
    int top = 0;
    int height = 0;
    int width = 0;
    // Widths of column::Channel (1) to column::Filler (12), in that order.
    std::array<int, kStoredColumns> columnWidths{};
};

// Reads the file at path into target, applying each value as soon as it is read. A missing file
// applies nothing. A line 3 to 18 that is not an integer throws ConversionError naming path and
// the line, after the values before it were applied; lines after the 18th are ignored.
void readMainSettings(const FileSystem& files, const std::string& path, MainSettingsTarget& target);

// The 18 lines of the file, each ended by CR LF, in their file encoding.
[[nodiscard]] std::string encodeMainSettings(const MainSettings& settings);

// Replaces the file at path with the settings; throws IoError, leaving any old file whole, also
// when a directory holds a line break.
void writeMainSettings(const FileSystem& files, const std::string& path,
                       const MainSettings& settings);

}  // namespace tolvane
