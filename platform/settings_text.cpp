// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/settings_text.h"

#include <algorithm>
#include <optional>

#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/integer_conversion.h"
#include "platform/text_codec.h"

namespace tolvane {

namespace {

// Reading and writing share this mark, so a file saved as UTF-8 is recognised as such when it is
// loaded again.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Works on the raw bytes before decoding, which is sound because 0x0D is never part of a
// multi-byte character in CP932 or UTF-8.
std::string withoutCarriageReturns(std::string_view line) {
    std::string value(line);
    std::erase(value, '\r');
    return value;
}

}  // namespace

SettingsLines::SettingsLines(std::string_view fileBytes) {
    const bool utf8 = fileBytes.starts_with(kByteOrderMark);
    // Left in place, the mark would become part of the first value.
    if (utf8) fileBytes.remove_prefix(kByteOrderMark.size());
    // Each line is decoded on its own so that a broken CP932 byte never swallows a line end.
    auto addLine = [&](std::string_view line) {
        const std::string bytes = withoutCarriageReturns(line);
        // UTF-8 lines are stored without a validity check; only the CP932 path replaces invalid
        // bytes.
        m_lines.push_back(utf8 ? bytes : decodeCp932(bytes));
    };
    std::size_t start = 0;
    for (std::size_t end = fileBytes.find('\n'); end != std::string_view::npos;
         end = fileBytes.find('\n', start)) {
        addLine(fileBytes.substr(start, end - start));
        start = end + 1;
    }
    // Keeps a last line that has no LF. "a\nb" gives two lines, while "a\n" gives one, since start
    // then equals the size.
    if (start < fileBytes.size()) addLine(fileBytes.substr(start));
}

const std::string& SettingsLines::at(std::size_t index) const {
    // Static, so the returned reference outlives the call.
    static const std::string kEmpty;
    return index < m_lines.size() ? m_lines[index] : kEmpty;
}

std::int32_t SettingsLines::integerAt(std::size_t index, const std::string& path) const {
    const std::string& text = at(index);
    try {
        return toInteger(text);
    } catch (const ConversionError&) {
        throw ConversionError(
            text, path + " の " + toText(static_cast<std::int64_t>(index) + 1) + " 行目");
    }
}

std::string encodeSettingsLines(const std::vector<std::string>& lines) {
    std::string cp932;
    for (const std::string& line : lines) {
        const std::optional<std::string> encoded = encodeCp932(line);
        // A file has a single encoding, so one failing line discards the CP932 gathered so far and
        // starts again from the first line.
        if (!encoded) {
            std::string utf8(kByteOrderMark);
            for (const std::string& value : lines) utf8 += value + "\r\n";
            return utf8;
        }
        cp932 += *encoded + "\r\n";
    }
    return cp932;
}

void writeSettingsFile(const FileSystem& files, const std::string& path,
                       const std::vector<std::string>& lines) {
    // encodeSettingsLines copies line breaks inside values unchanged, so they have to be caught
    // here.
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (lines[index].find_first_of("\r\n") != std::string::npos) {
            throw IoError(path, "設定ファイルの書き込み",
                          std::to_string(index + 1) + " 行目の値に改行が含まれています");
        }
    }
    files.replaceFile(path, encodeSettingsLines(lines));
}

}  // namespace tolvane
