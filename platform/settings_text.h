// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

class FileSystem;

// The lines of a settings file, decoded. A file that starts with the UTF-8 byte-order mark is
// UTF-8, any other CP932. A line ends at LF; a CR right before the LF belongs to the line end and
// any other CR is left out. at() past the end reads as the empty text.
class SettingsLines {
public:
    explicit SettingsLines(std::string_view fileBytes);

    [[nodiscard]] const std::string& at(std::size_t index) const;
    // at(index) as an integer; a text that is none throws ConversionError naming path and the
    // line ("<path> の <index + 1> 行目").
    [[nodiscard]] std::int32_t integerAt(std::size_t index, const std::string& path) const;
    [[nodiscard]] std::size_t size() const { return m_lines.size(); }

private:
    std::vector<std::string> m_lines;
};

// Encodes lines, each ended by CR LF, as CP932, or as UTF-8 behind a byte-order mark when some
// value has no CP932 form.
[[nodiscard]] std::string encodeSettingsLines(const std::vector<std::string>& lines);

// Replaces the settings file at path with lines. A value holding CR or LF is refused before
// anything is written, with an IoError naming the file and the line: it would end its line early
// and shift every later value. Throws the file system's IoError otherwise.
void writeSettingsFile(const FileSystem& files, const std::string& path,
                       const std::vector<std::string>& lines);

}  // namespace tolvane
